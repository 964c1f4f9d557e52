#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What one level gained pays: the presentation turns each into a reward card that pays the
// coins out when the player collects it.
struct LevelReward {
  int level;
  int coins;
  std::string text;
};

// Everything the game remembers about the player apart from coins, unlocks, achievements and
// settings, kept in the engine's key-value store: permanent bonuses, lifetime counters,
// experience and level, per-mode statistics, the tutorial flag and the last hourly gift.
// Every change is written to disk at once, so nothing is lost when the game is killed. Every
// operation that changes something returns whether the player's values are on disk afterwards; a
// failed write keeps the change in memory, and the next write (of any change) stores it too.
class UserManager {
 public:
  static int get_starting_swaps();
  static bool set_starting_swaps(int swaps);
  static bool add_starting_swaps(int swaps);
  static int get_multiplier();
  static bool add_multiplier(int amount);
  static int get_starting_time();
  static bool add_starting_time(int seconds);
  static bool reset_user_bonuses();

  static int get_lifetime_games();
  static bool increcement_lifetime_games();
  static int get_lifetime_swapped();
  static bool add_lifetime_swapped(int blocks);
  static int get_lifetime_swapped_in_freeplay();
  static bool add_lifetime_swapped_in_freeplay(int blocks);
  static int get_lifetime_destroyed();
  static bool add_lifetime_destroyed(int blocks);
  // A check step of a move changes four counters at once; they reach the disk in one write, with
  // the same totals and achievements as the single operations. `swapped_in_freeplay` is 0 outside
  // Freeplay.
  static bool add_move_step(int swapped, int destroyed, int64_t exp, int swapped_in_freeplay);
  static int get_blackhole_count();
  static bool increment_blackhole_count();
  static bool increment_hourly_rewards_opened();
  static int get_hourly_rewards_opened();
  static int get_currency_spent();
  static bool add_currency_spent(int coins);
  static int get_currency_earned();
  static bool add_currency_earned(int coins);
  static bool get_tutorial_completed();
  static bool set_tutorial_completed(bool completed);
  static bool reset_stats();

  static int get_level();
  static bool set_level(int level);
  static int64_t get_exp();
  static bool add_exp(int64_t amount);
  static bool reset_exp();
  static int64_t get_old_exp();
  static bool set_old_exp(int64_t exp);
  static int64_t calculate_exp_from_level(int level);
  static std::vector<LevelReward> level_up();
  static std::vector<LevelReward> unlock_new_stuff(int old_level, int new_level);
  static bool reset_level();

  static int get_mode_plays(int mode);
  static bool increment_mode_plays(int mode);
  static uint64_t get_high_score(int mode);
  static bool set_high_score(uint64_t score, int mode);
  static uint64_t get_naked_high_score(int mode);
  static bool set_naked_high_score(uint64_t score, int mode);
  static uint64_t get_last_score(int mode);
  static bool set_last_score(uint64_t score, int mode);
  static bool reset_mode_stats(int mode);
  static int get_mode_difficulty(int mode);
  static bool set_mode_difficulty(int mode, int value);
  // The level's mode and demo switch decide; a demo never raises the difficulty.
  static bool increase_mode_difficulty(int mode, bool demo);

  static bool set_last_reward_time(int64_t seconds);
  // The stored gift time; a missing or damaged value starts the clock now.
  static int64_t get_last_reward_time();

  // Decimal text of an unsigned 64-bit number; anything else reads as 0.
  static uint64_t parse_unsigned(const std::string& text);
};
