#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class MyLayer;
struct Achievement;

// One entry of a mode table as the progression rules need it: the mode number, the record's id
// (leaderboards are keyed by it) and the display name.
struct ModeEntry {
  int number;
  int id;
  std::string name;
};

// The progression rules reach the running screen, sound, the store popup and the theme and sound
// pack registries through these hooks; the presentation layer sets them at start-up. Until then
// each does nothing (or answers "no"), so the rules run headless in tests.
struct ProgressHooks {
  // True when a level of the given mode number runs on the current screen.
  static std::function<bool(int mode)> mode_is_running;
  static std::function<void(const std::string& sound)> play_sound;
  // The running screen animates its coin display.
  static std::function<void(int amount)> currency_added;
  static std::function<void(int amount)> currency_removing;
  // The store screen is what the player sees; a failed payment then opens no second store.
  static std::function<bool()> store_is_showing;
  static std::function<void()> open_store_popup;
  // Shows an achievement popup on layer (null: the running screen) at a queue index; the popup
  // calls on_removed when it is gone.
  static std::function<void(Achievement* achievement, MyLayer* layer, int index,
                            std::function<void()> on_removed)>
      show_achievement_popup;
  // The ultra rare level-up bonus asks for a 1-in-n chance; defaults to the game's shared
  // generator.
  static std::function<bool(int n)> roll;
  // (theme id, name) in the asset manager's order of available themes.
  static std::function<std::vector<std::pair<int, std::string>>()> available_themes;
  static std::function<void(int theme)> theme_unlocked;
  static std::function<void(int pack)> sound_pack_unlocked;

  // The normal and hardcore mode tables in ascending mode number, as read from the one mode
  // table (progress/mode_table.h).
  static std::vector<ModeEntry> normal_modes;
  static std::vector<ModeEntry> hardcore_modes;

  // Puts every hook back to its start-up default.
  static void reset();

  static bool is_mode_running(int mode) { return mode_is_running && mode_is_running(mode); }
  static int mode_id(int number);
};
