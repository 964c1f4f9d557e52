/*
 * Keeps the player's progress in the shared key-value store: starting bonuses, lifetime counters,
 * level, experience and the scores of each mode. A setter changes the value in memory, then
 * flushes, and its bool tells whether that flush worked; the helpers ending in _unsaved leave the
 * flush to their caller, so several changes can share one write. Counters request achievements
 * when they reach a threshold and rely on the achievement manager to ignore repeats. level_up()
 * turns experience into levels and passes the gained range to unlock_new_stuff(), which grants
 * swaps and multipliers itself but only reports the coins.
 */
#include "progress/user_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/platform/key_value_store.h"
#include "persistence/preference_manager.h"
#include "persistence/scrambling.h"
#include "platform/google_play_manager.h"
#include "progress/achievement_manager.h"
#include "progress/format_with_commas.h"
#include "progress/progress_hooks.h"
#include "progress/store_manager.h"

namespace {

constexpr int kStrategyMode = 5;
constexpr int kTutorialMode = 0;
constexpr int kFirstHardcoreMode = 9;

engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }

int get_int(const std::string& key, int fallback) {
  return store().getIntegerForKey(key, fallback);
}

// Every write returns whether it reached the disk; the change stays in memory either way, and the
// next write that succeeds stores it too.
bool set_int(const std::string& key, int value) {
  store().setIntegerForKey(key, value);
  return store().flush();
}

// Lifetime counters stop at the top of their range rather than wrapping to a negative count.
int add_int_unsaved(const std::string& key, int amount) {
  // Summed in long long so the clamp sees the true result: 2147483647 plus 1 is stored as
  // 2147483647.
  long long sum = static_cast<long long>(get_int(key, 0)) + amount;
  if (sum > std::numeric_limits<int>::max()) sum = std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) sum = std::numeric_limits<int>::min();
  store().setIntegerForKey(key, static_cast<int>(sum));
  return static_cast<int>(sum);
}

// For a change that needs no write of its own: true when everything is on disk, else whatever an
// earlier write could not store is written now, so "saved" is never answered for data in memory.
bool nothing_unsaved() { return !store().hasUnsavedChanges() || store().flush(); }

// sum receives the clamped new total, so callers can test a threshold without a second read.
bool add_int(const std::string& key, int amount, int& sum) {
  sum = add_int_unsaved(key, amount);
  return store().flush();
}

bool add_int(const std::string& key, int amount) {
  int sum = 0;
  return add_int(key, amount, sum);
}

// These values are stored as decimal text, not as integer entries; a missing key and damaged text
// both read as 0.
uint64_t get_u64(const std::string& key) {
  return UserManager::parse_unsigned(store().getStringForKey(key, "0"));
}

bool set_u64(const std::string& key, uint64_t value) {
  store().setStringForKey(key, std::to_string(value));
  return store().flush();
}

// Experience is stored unsigned but counted signed; a stored value beyond the signed range stays
// at its top instead of turning negative.
int64_t clamp_to_int64(uint64_t value) {
  return value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
             ? std::numeric_limits<int64_t>::max()
             : static_cast<int64_t>(value);
}

void add_exp_unsaved(int64_t amount) {
  const int64_t exp = clamp_to_int64(get_u64("exp"));
  int64_t sum = 0;
  // exp is not negative after the clamp, so the addition can overflow only upwards and the top of
  // the range is the right substitute.
  if (__builtin_add_overflow(exp, amount, &sum)) sum = std::numeric_limits<int64_t>::max();
  // A deduction larger than the balance leaves 0: 100 with an amount of -150 does not go below it.
  store().setStringForKey("exp", std::to_string(sum < 0 ? 0 : static_cast<uint64_t>(sum)));
}

void unlock(const char* id) { AchievementManager::get_instance()->unlock(id); }

// The 1-in-50 bonus of a level-up: the first locked theme, else the first locked mode, else coins.
std::string ultra_rare_bonus(int& coins) {
  StoreManager* store_manager = StoreManager::get_instance();
  if (ProgressHooks::available_themes) {
    for (const auto& [id, name] : ProgressHooks::available_themes()) {
      if (!store_manager->check_theme(id)) {
        store_manager->unlock_theme(id);
        return "\nULTRA RARE BONUS\nUnlocked Theme: " + name;
      }
    }
  }
  for (const ModeEntry& mode : ProgressHooks::normal_modes) {
    if (!store_manager->check_mode(mode.number)) {
      // Goes through the store's normal unlock, so listeners hear of this mode as they do of a
      // bought one.
      store_manager->unlock_mode(mode.number);
      return "\nULTRA RARE BONUS\nUnlocked Mode: " + mode.name;
    }
  }
  // Added on top of the level's own reward, while the text names just the extra: level 4 brings
  // 800, so coins becomes 20800.
  coins += 20000;
  return "\nULTRA RARE BONUS\n" + format_with_commas(20000) + " COINS!";
}

// These keys are the saved format, so changing one loses the values stored under it. Mode 3 uses
// "3plays" and "3highScore", but "modeDifficulty3" with the number last.
std::string plays_key(int mode) { return std::to_string(mode) + "plays"; }
std::string high_score_key(int mode) { return std::to_string(mode) + "highScore"; }
std::string naked_high_score_key(int mode) { return std::to_string(mode) + "nakedHighScore"; }
std::string last_score_key(int mode) { return std::to_string(mode) + "lastScore"; }
std::string difficulty_key(int mode) { return "modeDifficulty" + std::to_string(mode); }

}  // namespace

uint64_t UserManager::parse_unsigned(const std::string& text) {
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number in range. Empty text, "12a", " 12", "-1" and values beyond
  // 64 bits all give 0.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

// The fallback 10, like 0 and 32 in the getters below, is repeated in reset_user_bonuses(); change
// them together, or a reset player differs from a new one.
int UserManager::get_starting_swaps() { return get_int("startingSwaps", 10); }
bool UserManager::set_starting_swaps(int swaps) { return set_int("startingSwaps", swaps); }
bool UserManager::add_starting_swaps(int swaps) {
  return set_starting_swaps(static_cast<int>(std::min<long long>(
      static_cast<long long>(get_starting_swaps()) + swaps, std::numeric_limits<int>::max())));
}
int UserManager::get_multiplier() { return get_int("userMultiplier", 0); }
bool UserManager::add_multiplier(int amount) { return add_int("userMultiplier", amount); }
int UserManager::get_starting_time() { return get_int("userTime", 32); }
bool UserManager::add_starting_time(int seconds) {
  return set_int("userTime", static_cast<int>(
                          std::min<long long>(static_cast<long long>(get_starting_time()) + seconds,
                                              std::numeric_limits<int>::max())));
}

bool UserManager::reset_user_bonuses() {
  store().setIntegerForKey("userMultiplier", 0);
  store().setIntegerForKey("userTime", 32);
  store().setIntegerForKey("startingSwaps", 10);
  return store().flush();
}

int UserManager::get_lifetime_games() { return get_int("lifetimeGames", 0); }
bool UserManager::increcement_lifetime_games() {
  int games = 0;
  const bool saved = add_int("lifetimeGames", 1, games);
  // True from the 100th game on; later calls ask again without effect.
  if (games > 99) unlock("Addicted");
  return saved;
}
int UserManager::get_lifetime_swapped() { return get_int("lifetimeSwapped", 0); }
bool UserManager::add_lifetime_swapped(int blocks) {
  int sum = 0;
  const bool saved = add_int("lifetimeSwapped", blocks, sum);
  // Tests for "more than" because the count grows in jumps: 9998 plus 5 gives 10003 and would miss
  // an exact comparison with 10000.
  if (sum > 9999) unlock("Tumbrix");
  return saved;
}
int UserManager::get_lifetime_swapped_in_freeplay() {
  return get_int("lifetimeSwappedFreeplay", 0);
}
bool UserManager::add_lifetime_swapped_in_freeplay(int blocks) {
  int sum = 0;
  const bool saved = add_int("lifetimeSwappedFreeplay", blocks, sum);
  if (sum > 999) unlock("Free");
  return saved;
}
int UserManager::get_lifetime_destroyed() { return get_int("lifetimeDestroyed", 0); }
bool UserManager::add_lifetime_destroyed(int blocks) {
  int sum = 0;
  const bool saved = add_int("lifetimeDestroyed", blocks, sum);
  if (sum > 9999) unlock("Party");
  return saved;
}

// Does the work of the separate add functions for one move with a single flush instead of up to
// four.
bool UserManager::add_move_step(int swapped, int destroyed, int64_t exp, int swapped_in_freeplay) {
  const int lifetime_swapped = add_int_unsaved("lifetimeSwapped", swapped);
  const int lifetime_destroyed = add_int_unsaved("lifetimeDestroyed", destroyed);
  add_exp_unsaved(exp);
  // Outside freeplay the amount is 0, the counter is left untouched, and the 0 here keeps the
  // "Free" check below from firing.
  const int freeplay_swapped = swapped_in_freeplay != 0
                                   ? add_int_unsaved("lifetimeSwappedFreeplay", swapped_in_freeplay)
                                   : 0;
  const bool saved = store().flush();
  // The counters are on disk before an achievement pays out, as with the single operations.
  if (lifetime_swapped > 9999) unlock("Tumbrix");
  if (lifetime_destroyed > 9999) unlock("Party");
  if (freeplay_swapped > 999) unlock("Free");
  return saved;
}

int UserManager::get_blackhole_count() { return get_int("BlackHoleCount", 0); }
bool UserManager::increment_blackhole_count() {
  // The tutorial's scripted black hole is the game's, not the player's.
  if (ProgressHooks::is_mode_running(kTutorialMode)) return nothing_unsaved();
  // This is the count before the increment, so 0 means the first black hole and 99 the hundredth.
  // Exact comparisons suffice because the counter moves by one at a time.
  const int before = get_blackhole_count();
  if (before == 0) unlock("Astronomer");
  if (before == 99) unlock("Armageddon");
  return add_int("BlackHoleCount", 1);
}

int UserManager::get_hourly_rewards_opened() { return get_int("hourly_reward_counts", 0); }
bool UserManager::increment_hourly_rewards_opened() {
  // 49 already opened makes this one the 50th.
  if (get_hourly_rewards_opened() == 49) unlock("Regular");
  return add_int("hourly_reward_counts", 1);
}

int UserManager::get_currency_spent() { return get_int("currencySpent", 0); }
bool UserManager::add_currency_spent(int coins) { return add_int("currencySpent", coins); }
int UserManager::get_currency_earned() { return get_int("currencyEarned", 0); }
bool UserManager::add_currency_earned(int coins) { return add_int("currencyEarned", coins); }

bool UserManager::get_tutorial_completed() {
  return store().getBoolForKey("tutorialCompleted", false);
}
bool UserManager::set_tutorial_completed(bool completed) {
  store().setBoolForKey("tutorialCompleted", completed);
  return store().flush();
}

bool UserManager::reset_stats() {
  // Covers both mode tables, then the lifetime counters. Level, experience, mode difficulty and
  // the coin totals stay as they are.
  for (const auto* table : {&ProgressHooks::normal_modes, &ProgressHooks::hardcore_modes}) {
    for (const ModeEntry& mode : *table) reset_mode_stats(mode.number);
  }
  for (const char* key : {"lifetimeGames", "lifetimeSwapped", "lifetimeSwappedFreeplay",
                          "lifetimeDestroyed", "BlackHoleCount", "hourly_reward_counts"}) {
    store().setIntegerForKey(key, 0);
  }
  // The results of the flushes in the loop are not needed: this last one also stores whatever they
  // could not.
  return store().flush();
}

int UserManager::get_level() { return get_int("level", 1); }
bool UserManager::set_level(int level) { return set_int("level", level); }
int64_t UserManager::get_exp() { return clamp_to_int64(get_u64("exp")); }
bool UserManager::add_exp(int64_t amount) {
  add_exp_unsaved(amount);
  return store().flush();
}

bool UserManager::reset_exp() { return set_u64("exp", 0); }
int64_t UserManager::get_old_exp() { return clamp_to_int64(get_u64("oldExp")); }
bool UserManager::set_old_exp(int64_t exp) {
  // The text is read back as unsigned, so a negative amount is stored as 0.
  return set_u64("oldExp", exp < 0 ? 0 : static_cast<uint64_t>(exp));
}

int64_t UserManager::calculate_exp_from_level(int level) {
  // The cost of leaving a level grows by 45% each time, with the fraction cut off: level 0 costs
  // 41, level 1 costs 59, level 2 costs 86.
  const double exp = std::pow(1.45, static_cast<double>(level) + 10.0);
  // Far beyond any reachable level the curve leaves the 64-bit range; it then stays at its top.
  if (!(exp < 9.2e18)) return std::numeric_limits<int64_t>::max();
  // Reached only for values that fit; casting a larger double, or infinity, to int64_t would be
  // undefined behaviour.
  return static_cast<int64_t>(exp);
}

// Spends experience level by level and keeps the remainder. With 120 at level 0, it pays 41 and
// then 59, stops at level 2 because 20 is less than 86, stores 20 and returns the rewards for
// levels 1 and 2.
std::vector<LevelReward> UserManager::level_up() {
  // Below level -10 a level costs nothing, so a damaged negative level would level up without
  // end; count such a level as 0.
  const int old_level = std::max(get_level(), 0);
  int64_t exp = get_exp();
  int level = old_level;
  while (level < std::numeric_limits<int>::max() && exp >= calculate_exp_from_level(level)) {
    exp -= calculate_exp_from_level(level);
    ++level;
  }
  // add_exp() adds to what is stored, so the old total must be cleared first or the remainder
  // would be counted on top of it.
  reset_exp();
  add_exp(exp);
  set_level(level);
  if (level > 15) unlock("Exponential");
  return unlock_new_stuff(old_level, level);
}

// Handles each level after old_level up to and including new_level, so several levels gained at
// once lose no reward. Equal levels give an empty list. The caller gets the coin amounts to pay
// out; nothing here adds them to the balance.
std::vector<LevelReward> UserManager::unlock_new_stuff(int old_level, int new_level) {
  std::vector<LevelReward> rewards;
  // The wider counter can step past the largest int, so the loop still ends when new_level is that
  // value.
  for (long long a = static_cast<long long>(old_level) + 1; a <= new_level; ++a) {
    LevelReward reward{static_cast<int>(a), 0, ""};
    // True for powers of two, since a & (a - 1) clears the lowest set bit: 8 & 7 is 0, but 6 & 5
    // is 4. Levels 1, 2, 4, 8 and 16 each bring a swap.
    if (a > 0 && (a & (a - 1)) == 0) {
      add_starting_swaps(1);
      reward.text += "\n+1 starting swaps";
    }
    if (a % 5 == 0) {
      add_multiplier(1);
      reward.text += "\n+1 multiplier";
    }
    // Level 10 pays 5000. From level 6554 on, the product exceeds the int range and the cap
    // applies.
    reward.coins =
        static_cast<int>(std::min<long long>(50 * a * a, std::numeric_limits<int>::max()));
    // Rolled once for each level gained; with no roll hook there is no bonus.
    if (ProgressHooks::roll && ProgressHooks::roll(50)) {
      int bonus_coins = reward.coins;
      reward.text += ultra_rare_bonus(bonus_coins);
      reward.coins = bonus_coins;
    }
    rewards.push_back(std::move(reward));
  }
  return rewards;
}

bool UserManager::reset_level() {
  store().setIntegerForKey("level", 0);
  store().setStringForKey("exp", "0");
  store().setStringForKey("oldExp", "0");
  return store().flush();
}

int UserManager::get_mode_plays(int mode) { return get_int(plays_key(mode), 0); }

bool UserManager::increment_mode_plays(int mode) {
  const int plays = get_mode_plays(mode);
  // Normal and hardcore modes compete for separate favourites, split at mode number 9.
  const char* favourite_key = mode < kFirstHardcoreMode ? "FavoriteMode" : "FavoriteHardcoreMode";
  PreferenceManager* preferences = PreferenceManager::get_instance();
  const int favourite = preferences->get_preference<int>(favourite_key);
  // Compares with this mode's count including the current game. A tie keeps the old favourite: if
  // it has 5 plays, a mode going from 4 to 5 does not replace it, but one going from 5 to 6 does.
  if (static_cast<long long>(get_mode_plays(favourite)) < static_cast<long long>(plays) + 1) {
    preferences->set_preference<int>(favourite_key, mode);
  }
  // plays excludes the current game, so 9 means this is the tenth.
  if (mode == kStrategyMode && plays == 9) unlock("GrandStrategist");
  return add_int(plays_key(mode), 1);
}

uint64_t UserManager::get_high_score(int mode) { return get_u64(high_score_key(mode)); }

bool UserManager::set_high_score(uint64_t score, int mode) {
  // Submitted even when it does not beat the local best. The leaderboard is keyed by record id,
  // not mode number: mode 3 is sent as id 2.
  GooglePlayManager::get_instance()->submit_score(ProgressHooks::mode_id(mode), score);
  if (get_high_score(mode) >= score) return nothing_unsaved();
  return set_u64(high_score_key(mode), score);
}

uint64_t UserManager::get_naked_high_score(int mode) { return get_u64(naked_high_score_key(mode)); }

bool UserManager::set_naked_high_score(uint64_t score, int mode) {
  // Follows the same rule as the high score, but stays local and is not submitted.
  if (score <= get_naked_high_score(mode)) return nothing_unsaved();
  return set_u64(naked_high_score_key(mode), score);
}

uint64_t UserManager::get_last_score(int mode) { return get_u64(last_score_key(mode)); }
bool UserManager::set_last_score(uint64_t score, int mode) {
  return set_u64(last_score_key(mode), score);
}

// Clears plays and scores only; the mode's difficulty and the favourite preferences remain.
bool UserManager::reset_mode_stats(int mode) {
  store().setIntegerForKey(plays_key(mode), 0);
  store().setStringForKey(high_score_key(mode), "0");
  store().setStringForKey(naked_high_score_key(mode), "0");
  store().setStringForKey(last_score_key(mode), "0");
  return store().flush();
}

int UserManager::get_mode_difficulty(int mode) { return get_int(difficulty_key(mode), 0); }
bool UserManager::set_mode_difficulty(int mode, int value) {
  return set_int(difficulty_key(mode), value);
}
bool UserManager::increase_mode_difficulty(int mode, bool demo) {
  // A demo leaves the difficulty alone, yet the answer still reports whether earlier changes are
  // on disk.
  return demo ? nothing_unsaved() : add_int(difficulty_key(mode), 1);
}

bool UserManager::set_last_reward_time(int64_t seconds) {
  store().setStringForKey("lastRewardTime", get_encoded_string(std::to_string(seconds)));
  return store().flush();
}

int64_t UserManager::get_last_reward_time() {
  const int64_t now = time_in_seconds();
  const std::string stored = store().getStringForKey("lastRewardTime", "0");
  // Compared before decoding, because "0" is the plain fallback for a missing key while real times
  // are stored encoded. The first query therefore starts the clock at the current time.
  if (stored == "0") {
    set_last_reward_time(now);
    return now;
  }
  const std::string text = get_decoded_string(stored);
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts a minus sign for a signed type, so "-5" would parse; this check rejects it.
  const bool digits_only =
      !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  if (!digits_only || error != std::errc() || end != text.data() + text.size()) {
    // Unreadable text is replaced by the current time, so the next call finds a valid value
    // instead of starting over again.
    set_last_reward_time(now);
    return now;
  }
  return value;
}
