#pragma once

#include <functional>
#include <string>

// What the board asks of the rest of the game: block pictures of the active theme, sounds, the
// same-type swap setting, achievements, coins and statistics. Kept in one place so the rules can be
// tested without the managers, and so a test can watch which sounds and achievements a move causes.
//
// Until start-up connects them to the game's managers every service does nothing: no picture, no
// sound, same-type swaps allowed, nothing unlocked, counted or paid.
struct BoardServices {
  std::function<std::string(int type)> block_sprite;
  std::function<std::string(const std::string& key)> sprite;
  std::function<void(const std::string& key)> play_sound;
  std::function<bool()> forbid_same_type_swaps;
  std::function<void(const std::string& id)> unlock_achievement;
  std::function<void(int coins)> add_currency;  // a cashed-in bonus block
  std::function<void()> count_black_hole;       // lifetime statistics

  // The services every board uses.
  static BoardServices& get();
  // Back to the do-nothing services (tests that replaced some call this).
  static void reset();
  // The do-nothing services themselves.
  static BoardServices none();
};
