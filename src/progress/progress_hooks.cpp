#include "progress/progress_hooks.h"

#include <random>

#include "persistence/scrambling.h"

namespace {

// The start-up wiring points this at the game's shared generator; until then a clock-seeded draw.
bool shared_generator_roll(int n) {
  static std::mt19937 engine(static_cast<std::mt19937::result_type>(time_in_milliseconds()));
  if (n <= 1) return true;
  return std::uniform_int_distribution<int>(0, n - 1)(engine) == 0;
}

std::vector<ModeEntry> default_normal_modes() {
  return {{1, 0, "Standard"}, {2, 1, "Championship"}, {3, 2, "Puzzle"},   {4, 3, "Combo"},
          {5, 4, "Strategy"}, {6, 5, "Time Attack"},  {7, 6, "Freeplay"}, {8, 7, "Custom"}};
}

std::vector<ModeEntry> default_hardcore_modes() {
  return {{9, 100, "Puzzle Hardcore"}, {10, 101, "Combo Hardcore"}};
}

}  // namespace

std::function<bool(int)> ProgressHooks::mode_is_running;
std::function<void(const std::string&)> ProgressHooks::play_sound;
std::function<void(int)> ProgressHooks::currency_added;
std::function<void(int)> ProgressHooks::currency_removing;
std::function<bool()> ProgressHooks::store_is_showing;
std::function<void()> ProgressHooks::open_store_popup;
std::function<void(Achievement*, MyLayer*, int, std::function<void()>)>
    ProgressHooks::show_achievement_popup;
std::function<bool(int)> ProgressHooks::roll = shared_generator_roll;
std::function<std::vector<std::pair<int, std::string>>()> ProgressHooks::available_themes;
std::function<void(int)> ProgressHooks::theme_unlocked;
std::function<void(int)> ProgressHooks::sound_pack_unlocked;
std::vector<ModeEntry> ProgressHooks::normal_modes = default_normal_modes();
std::vector<ModeEntry> ProgressHooks::hardcore_modes = default_hardcore_modes();

void ProgressHooks::reset() {
  mode_is_running = nullptr;
  play_sound = nullptr;
  currency_added = nullptr;
  currency_removing = nullptr;
  store_is_showing = nullptr;
  open_store_popup = nullptr;
  show_achievement_popup = nullptr;
  roll = shared_generator_roll;
  available_themes = nullptr;
  theme_unlocked = nullptr;
  sound_pack_unlocked = nullptr;
  normal_modes = default_normal_modes();
  hardcore_modes = default_hardcore_modes();
}

int ProgressHooks::mode_id(int number) {
  for (const auto* table : {&normal_modes, &hardcore_modes}) {
    for (const ModeEntry& mode : *table) {
      if (mode.number == number) return mode.id;
    }
  }
  return 0;
}
