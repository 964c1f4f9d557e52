/*
 * Defines the hook variables and their defaults. The callbacks start empty, except roll, which has
 * a working fallback, and the mode lists, which are copied from the mode table. Because reset()
 * assigns the same defaults again, a default changed at a definition must be changed there too.
 */
#include "progress/progress_hooks.h"

#include <random>

#include "persistence/scrambling.h"
#include "progress/mode_table.h"

namespace {

// The start-up wiring points this at the game's shared generator; until then a clock-seeded draw.
bool shared_generator_roll(int n) {
  static std::mt19937 engine(static_cast<std::mt19937::result_type>(time_in_milliseconds()));
  // Also keeps the range below valid, since 0 to n - 1 needs n to be at least 1.
  if (n <= 1) return true;
  // One of n equally likely values is the hit: for n = 50, the 0 among 0 to 49.
  return std::uniform_int_distribution<int>(0, n - 1)(engine) == 0;
}

// The progression rules' view of the one mode table.
std::vector<ModeEntry> entries(const std::map<int, Mode*>& table) {
  std::vector<ModeEntry> out;
  for (const auto& [number, mode] : table) out.push_back({number, mode->id, mode->name});
  return out;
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
// Modes is defined earlier in this translation unit through the header, so it is already filled
// when this initializer runs.
std::vector<ModeEntry> ProgressHooks::normal_modes = entries(Modes);
std::vector<ModeEntry> ProgressHooks::hardcore_modes = entries(HardcoreModes);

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
  normal_modes = entries(Modes);
  hardcore_modes = entries(HardcoreModes);
}

int ProgressHooks::mode_id(int number) { return get_mode_id(number); }
