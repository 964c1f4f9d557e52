/*
 * Checks the saved player progress behind UserManager: level and experience, rewards, scores, play
 * counts, lifetime counters, the gift clock and the write that follows a change. The tests drive
 * the static UserManager calls, and where they need a damaged or nearly full value they plant it
 * straight into the key-value store under its raw key. restart() stands between writing and
 * reading wherever a test must show that a value came from disk and not from memory. The last part
 * counts file replacements with inotify, to show that add_move_step() leaves the same files behind
 * as the separate operations while writing less often.
 */
#include "progress/user_manager.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "persistence/preference_manager.h"
#include "persistence/scrambling.h"
#include "progress_test.h"
#include "support/full_disk.h"

namespace {

using UserManagerTest = ProgressTest;

// Gives the tests the store underneath UserManager, so they can plant raw values and look at
// unsaved changes without passing through the checks of the UserManager setters.
engine::KeyValueStore& kv() { return engine::KeyValueStore::getInstance(); }

TEST_F(UserManagerTest, NewPlayerStartsWithTheDefaults) {
  EXPECT_EQ(UserManager::get_level(), 1);
  EXPECT_EQ(UserManager::get_starting_swaps(), 10);
  EXPECT_EQ(UserManager::get_multiplier(), 0);
  EXPECT_EQ(UserManager::get_starting_time(), 32);
  EXPECT_EQ(UserManager::get_exp(), 0);
  EXPECT_EQ(UserManager::get_high_score(1), 0u);
  EXPECT_FALSE(UserManager::get_tutorial_completed());
}

TEST_F(UserManagerTest, ExperienceCurve) {
  // Each pair is a level and the experience needed to leave it, so 41 leads from level 0 to 1 and
  // 59 from level 1 to 2.
  const std::pair<int, int64_t> curve[] = {{0, 41},  {1, 59},    {2, 86},
                                           {5, 263}, {10, 1687}, {15, 10819}};
  for (auto [level, exp] : curve) EXPECT_EQ(UserManager::calculate_exp_from_level(level), exp);
  // Far beyond any reachable level the cost stays at the top of its range.
  EXPECT_EQ(UserManager::calculate_exp_from_level(200), std::numeric_limits<int64_t>::max());
}

TEST_F(UserManagerTest, LevelUpSpendsExperienceLevelByLevel) {
  // reset_level() goes to 0, one below the level 1 of a new player, so the first reward level can
  // be earned here as well.
  UserManager::reset_level();
  EXPECT_EQ(UserManager::get_level(), 0);
  UserManager::add_exp(41);
  EXPECT_EQ(UserManager::level_up().size(), 1u);
  EXPECT_EQ(UserManager::get_level(), 1);
  EXPECT_EQ(UserManager::get_exp(), 0);

  // Leaving level 1 costs 59, so 100 leaves 41. That is less than the 86 level 2 asks for, and the
  // climb stops there with the 41 kept.
  UserManager::add_exp(100);
  UserManager::level_up();
  EXPECT_EQ(UserManager::get_level(), 2);
  EXPECT_EQ(UserManager::get_exp(), 41);
  // 41 + 45 = 86 is exactly the price of level 2, so an exact match must be enough to level up and
  // leave nothing over.
  UserManager::add_exp(45);
  UserManager::level_up();
  EXPECT_EQ(UserManager::get_level(), 3);
  EXPECT_EQ(UserManager::get_exp(), 0);
}

TEST_F(UserManagerTest, RewardsForLevelsOneToFive) {
  UserManager::reset_level();
  // The first argument is the level already held and is not rewarded again: (0, 5) yields levels 1
  // to 5, and (9, 10) further down yields level 10 alone.
  const auto rewards = UserManager::unlock_new_stuff(0, 5);
  // Coins are 50 times the square of the level, as in 50 x 3 x 3 = 450. Powers of two add a
  // starting swap and multiples of five a multiplier; level 3 is neither, so its text stays empty.
  const LevelReward expected[] = {{1, 50, "\n+1 starting swaps"},
                                  {2, 200, "\n+1 starting swaps"},
                                  {3, 450, ""},
                                  {4, 800, "\n+1 starting swaps"},
                                  {5, 1250, "\n+1 multiplier"}};
  ASSERT_EQ(rewards.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rewards[i].level, expected[i].level);
    EXPECT_EQ(rewards[i].coins, expected[i].coins) << i;
    EXPECT_EQ(rewards[i].text, expected[i].text) << i;
  }
  // The calls also apply the bonuses, not just describe them: levels 1, 2 and 4 raise the 10
  // default swaps to 13, and level 5 raises the multiplier from 0 to 1.
  EXPECT_EQ(UserManager::get_starting_swaps(), 13);
  EXPECT_EQ(UserManager::get_multiplier(), 1);
  // Level 10 is divisible by 5 but not a power of two; 16 is a power of two only.
  EXPECT_EQ(UserManager::unlock_new_stuff(9, 10)[0].text, "\n+1 multiplier");
  EXPECT_EQ(UserManager::unlock_new_stuff(15, 16)[0].text, "\n+1 starting swaps");
}

TEST_F(UserManagerTest, UltraRareBonusPrefersThemeThenModeThenCoins) {
  // Answers yes just to the draw made with 50, which forces the rare bonus. Level 3 is used below
  // because it has no regular bonus whose text would mix with the rare one.
  ProgressHooks::roll = [](int n) { return n == 50; };
  ProgressHooks::available_themes = [] {
    return std::vector<std::pair<int, std::string>>{{0, "Default"}, {3, "Vapor"}};
  };
  std::vector<int> registered;
  // The lambda holds a reference to the local vector, so the hook may be called only while this
  // test body is running.
  ProgressHooks::theme_unlocked = [&registered](int id) { registered.push_back(id); };

  auto reward = UserManager::unlock_new_stuff(2, 3)[0];
  EXPECT_EQ(reward.text, "\nULTRA RARE BONUS\nUnlocked Theme: Vapor");
  EXPECT_EQ(reward.coins, 450);
  EXPECT_TRUE(StoreManager::get_instance()->check_theme(3));
  EXPECT_EQ(registered, std::vector<int>{3});

  // Theme 3 is owned now and theme 0 is not offered, so the same level falls through to a mode,
  // starting with mode 3.
  reward = UserManager::unlock_new_stuff(2, 3)[0];
  EXPECT_EQ(reward.text, "\nULTRA RARE BONUS\nUnlocked Mode: Puzzle");
  EXPECT_TRUE(StoreManager::get_instance()->check_mode(3));

  // With modes 4 to 8 unlocked too there is nothing left to give, so the bonus turns into coins on
  // top of the regular ones: 450 + 20000 = 20450.
  for (int mode = 4; mode <= 8; ++mode) StoreManager::get_instance()->unlock_mode(mode);
  reward = UserManager::unlock_new_stuff(2, 3)[0];
  EXPECT_EQ(reward.text, "\nULTRA RARE BONUS\n20,000 COINS!");
  EXPECT_EQ(reward.coins, 20450);
}

TEST_F(UserManagerTest, DamagedNegativeLevelDoesNotLevelUpWithoutEnd) {
  // A negative level must count as 0. The 41 experience then pays for one step to level 1 and
  // yields one reward, instead of a climb through two billion levels.
  kv().setIntegerForKey("level", std::numeric_limits<int>::min());
  UserManager::add_exp(41);
  const auto rewards = UserManager::level_up();
  EXPECT_EQ(UserManager::get_level(), 1);
  EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(UserManagerTest, HighScoresKeepSixtyFourBitsAndAreAlwaysSubmitted) {
  // 4294967301 does not fit in 32 bits. Cut to its low half it would be 5, which is how the test
  // tells a full stored score from a shortened one.
  const uint64_t big = (uint64_t{1} << 32) + 5;
  UserManager::set_high_score(big, 1);
  // The lower score must leave the stored record alone, yet it still goes to the leaderboard, as
  // the list of submitted scores shows.
  UserManager::set_high_score(1000, 1);
  UserManager::set_high_score(77, 9);
  restart();
  EXPECT_EQ(UserManager::get_high_score(1), big);
  // The key is the mode number followed by the name, and the value is decimal text, which has room
  // for 64 bits.
  EXPECT_EQ(kv().getStringForKey("1highScore"), "4294967301");
  EXPECT_EQ(UserManager::get_high_score(9), 77u);
  // Standard's leaderboard is record id 0, Puzzle Hardcore's 100; scores go as their low 32 bits.
  const std::vector<std::pair<int, int>> submitted = {{0, 5}, {0, 1000}, {100, 77}};
  EXPECT_EQ(host->scores, submitted);

  UserManager::set_naked_high_score(big, 1);
  UserManager::set_naked_high_score(3, 1);
  EXPECT_EQ(UserManager::get_naked_high_score(1), big);
  UserManager::set_last_score(3, 1);
  EXPECT_EQ(UserManager::get_last_score(1), 3u);
}

TEST_F(UserManagerTest, DamagedDecimalTextsReadAsZero) {
  // The whole text has to be digits: a sign, a leading space or trailing letters make it 0 and no
  // leading part is used. The last entry is 2^64, one past the range, and also reads as 0 instead
  // of stopping at the maximum.
  for (const char* text : {"", "-5", "12abc", "abc", " 7", "18446744073709551616"}) {
    kv().setStringForKey("2highScore", text);
    EXPECT_EQ(UserManager::get_high_score(2), 0u) << text;
  }
  kv().setStringForKey("2highScore", "18446744073709551615");
  EXPECT_EQ(UserManager::get_high_score(2), std::numeric_limits<uint64_t>::max());
}

TEST_F(UserManagerTest, FavouriteModeFollowsThePlayCounts) {
  auto favourite = [] {
    return PreferenceManager::get_instance()->get_preference<int>("FavoriteMode");
  };
  // A mode takes over once it had at least as many plays as the favourite before its game.
  const std::pair<int, int> plays_and_favourite[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}, {1, 1}};
  for (auto [mode, expected] : plays_and_favourite) {
    UserManager::increment_mode_plays(mode);
    EXPECT_EQ(favourite(), expected) << "after a game of mode " << mode;
  }
  // Mode 10 is a hardcore mode and has a favourite of its own, so its game must leave FavoriteMode
  // at 1.
  UserManager::increment_mode_plays(10);
  EXPECT_EQ(favourite(), 1);
  EXPECT_EQ(PreferenceManager::get_instance()->get_preference<int>("FavoriteHardcoreMode"), 10);
  EXPECT_EQ(UserManager::get_mode_plays(6), 2);
}

TEST_F(UserManagerTest, HourlyGiftTime) {
  // Taken once and compared until the end, so the test relies on time_in_seconds() giving the same
  // value throughout.
  const int64_t now = time_in_seconds();
  // The first question starts the clock.
  EXPECT_EQ(UserManager::get_last_reward_time(), now);
  EXPECT_EQ(kv().getStringForKey("lastRewardTime"), get_encoded_string(std::to_string(now)));

  UserManager::set_last_reward_time(1700000000);
  EXPECT_EQ(UserManager::get_last_reward_time(), 1700000000);

  // Plain digits, scrambled non-digits and an empty text are damage: the clock restarts.
  for (const std::string& damaged : {std::string("1700000000"), get_encoded_string("17000x0000"),
                                     get_encoded_string("-5"), std::string("")}) {
    kv().setStringForKey("lastRewardTime", damaged);
    EXPECT_EQ(UserManager::get_last_reward_time(), now) << damaged;
    EXPECT_EQ(kv().getStringForKey("lastRewardTime"), get_encoded_string(std::to_string(now)));
  }
}

TEST_F(UserManagerTest, CountersUnlockTheirAchievements) {
  // Each counter starts a few steps short of its threshold; the last step crosses it.
  struct Case {
    const char* key;
    int start;
    void (*step)();
    int times;
    const char* achievement;
  };
  const Case cases[] = {
      {"lifetimeGames", 95, [] { UserManager::increcement_lifetime_games(); }, 5, "Addicted"},
      {"lifetimeSwapped", 9990, [] { UserManager::add_lifetime_swapped(2); }, 5, "Tumbrix"},
      {"lifetimeSwappedFreeplay", 990, [] { UserManager::add_lifetime_swapped_in_freeplay(2); }, 5,
       "Free"},
      {"lifetimeDestroyed", 9950, [] { UserManager::add_lifetime_destroyed(10); }, 5, "Party"},
      {"hourly_reward_counts", 45, [] { UserManager::increment_hourly_rewards_opened(); }, 5,
       "Regular"},
      {"BlackHoleCount", 0, [] { UserManager::increment_blackhole_count(); }, 1, "Astronomer"},
      {"BlackHoleCount", 95, [] { UserManager::increment_blackhole_count(); }, 5, "Armageddon"},
      {"5plays", 5, [] { UserManager::increment_mode_plays(5); }, 5, "GrandStrategist"},
  };
  AchievementManager* achievements = AchievementManager::get_instance();
  for (const Case& c : cases) {
    kv().setIntegerForKey(c.key, c.start);
    // Runs up to one step before the end and expects the achievement still locked, so unlocking
    // too early fails as well. For swapped blocks that is 9990 + 4 x 2 = 9998, and the last step
    // reaches 10000.
    for (int i = 0; i < c.times - 1; ++i) c.step();
    EXPECT_FALSE(achievements->check_achievement(c.achievement)) << c.achievement;
    c.step();
    EXPECT_TRUE(achievements->check_achievement(c.achievement)) << c.achievement;
  }
  // Experience is kept as decimal text, unlike the integer counters above. A single level_up() has
  // to spend this amount over many levels, since leaving level 15 costs 10819.
  kv().setStringForKey("exp", "200000");
  UserManager::level_up();
  EXPECT_GT(UserManager::get_level(), 15);
  EXPECT_TRUE(achievements->check_achievement("Exponential"));
}

TEST_F(UserManagerTest, TutorialBlackHolesDoNotCount) {
  // Mode 0 is the tutorial. The same call counts again as soon as another mode is running.
  running_mode = 0;
  UserManager::increment_blackhole_count();
  EXPECT_EQ(UserManager::get_blackhole_count(), 0);
  running_mode = 1;
  UserManager::increment_blackhole_count();
  EXPECT_EQ(UserManager::get_blackhole_count(), 1);
}

TEST_F(UserManagerTest, ResetsTouchOnlyTheirOwnValues) {
  UserManager::add_starting_swaps(3);
  UserManager::add_multiplier(2);
  UserManager::add_starting_time(4);
  UserManager::increment_mode_plays(3);
  UserManager::set_high_score(900, 3);
  UserManager::add_lifetime_destroyed(50);
  UserManager::set_mode_difficulty(3, 4);
  UserManager::add_exp(30);

  // Clears play counts, scores and lifetime counters, but leaves difficulty, experience and the
  // bought bonuses as they were; the 13 swaps are the 10 defaults plus the 3 added above.
  UserManager::reset_stats();
  EXPECT_EQ(UserManager::get_mode_plays(3), 0);
  EXPECT_EQ(UserManager::get_high_score(3), 0u);
  EXPECT_EQ(UserManager::get_lifetime_destroyed(), 0);
  EXPECT_EQ(UserManager::get_mode_difficulty(3), 4);
  EXPECT_EQ(UserManager::get_exp(), 30);
  EXPECT_EQ(UserManager::get_starting_swaps(), 13);

  // Goes back to a new player's values, 10, 0 and 32, not to zero.
  UserManager::reset_user_bonuses();
  EXPECT_EQ(UserManager::get_starting_swaps(), 10);
  EXPECT_EQ(UserManager::get_multiplier(), 0);
  EXPECT_EQ(UserManager::get_starting_time(), 32);
}

TEST_F(UserManagerTest, ChangesAreOnDiskAtOnce) {
  UserManager::add_lifetime_swapped(2);
  UserManager::set_tutorial_completed(true);
  UserManager::add_multiplier(1);
  UserManager::increase_mode_difficulty(4, /*demo=*/false);
  // A demo game must not raise the difficulty, so after both calls it is 1 and not 2.
  UserManager::increase_mode_difficulty(4, /*demo=*/true);
  EXPECT_FALSE(kv().hasUnsavedChanges());
  restart();
  EXPECT_EQ(UserManager::get_lifetime_swapped(), 2);
  EXPECT_TRUE(UserManager::get_tutorial_completed());
  EXPECT_EQ(UserManager::get_multiplier(), 1);
  EXPECT_EQ(UserManager::get_mode_difficulty(4), 1);
}

// Each change says whether it reached the disk. On a full disk every write reports the failure
// and the change lives on in memory; the next write that succeeds stores it with its own.
TEST_F(UserManagerTest, EveryChangeReportsWhetherItsWriteReachedTheDisk) {
  struct Change {
    const char* what;
    std::function<bool()> change;
  };
  const Change changes[] = {
      {"starting swaps", [] { return UserManager::set_starting_swaps(12); }},
      {"added starting swaps", [] { return UserManager::add_starting_swaps(1); }},
      {"multiplier", [] { return UserManager::add_multiplier(1); }},
      {"starting time", [] { return UserManager::add_starting_time(4); }},
      {"bonus reset", [] { return UserManager::reset_user_bonuses(); }},
      {"games", [] { return UserManager::increcement_lifetime_games(); }},
      {"swapped", [] { return UserManager::add_lifetime_swapped(2); }},
      {"swapped in Freeplay", [] { return UserManager::add_lifetime_swapped_in_freeplay(2); }},
      {"destroyed", [] { return UserManager::add_lifetime_destroyed(2); }},
      {"move step", [] { return UserManager::add_move_step(2, 3, 4, 0); }},
      {"black holes", [] { return UserManager::increment_blackhole_count(); }},
      {"gifts opened", [] { return UserManager::increment_hourly_rewards_opened(); }},
      {"coins spent", [] { return UserManager::add_currency_spent(5); }},
      {"coins earned", [] { return UserManager::add_currency_earned(5); }},
      {"tutorial", [] { return UserManager::set_tutorial_completed(true); }},
      {"statistics reset", [] { return UserManager::reset_stats(); }},
      {"level", [] { return UserManager::set_level(3); }},
      {"experience", [] { return UserManager::add_exp(5); }},
      {"experience reset", [] { return UserManager::reset_exp(); }},
      {"old experience", [] { return UserManager::set_old_exp(5); }},
      {"level reset", [] { return UserManager::reset_level(); }},
      {"mode plays", [] { return UserManager::increment_mode_plays(2); }},
      {"high score", [] { return UserManager::set_high_score(100, 2); }},
      {"naked high score", [] { return UserManager::set_naked_high_score(100, 2); }},
      {"last score", [] { return UserManager::set_last_score(100, 2); }},
      {"mode statistics reset", [] { return UserManager::reset_mode_stats(2); }},
      {"difficulty", [] { return UserManager::set_mode_difficulty(2, 3); }},
      {"raised difficulty", [] { return UserManager::increase_mode_difficulty(2, false); }},
      {"gift time", [] { return UserManager::set_last_reward_time(1234); }},
  };
  // Each round ends with nothing unsaved, so the unsaved state seen in the next round comes from
  // that round's own change.
  for (const Change& c : changes) {
    {
      // The disk is full until this object goes out of scope, so the inner braces decide which
      // call fails.
      test_support::FullDisk full(0);
      EXPECT_FALSE(c.change()) << c.what;
    }
    EXPECT_TRUE(kv().hasUnsavedChanges()) << c.what;
    // The repeat may find its value already in memory, as with the high score of 100, and must
    // still write what the failed attempt left behind.
    EXPECT_TRUE(c.change()) << c.what;
    EXPECT_FALSE(kv().hasUnsavedChanges()) << c.what;
  }
  // What failed to reach the disk went with the next write.
  {
    test_support::FullDisk full(0);
    EXPECT_FALSE(UserManager::set_level(7));
  }
  EXPECT_TRUE(UserManager::add_multiplier(1));
  restart();
  EXPECT_EQ(UserManager::get_level(), 7);
}

// A change that stores nothing new (a lower score, a demo's difficulty, the tutorial's black hole)
// succeeds on a full disk when everything is on disk, and reports a failure while an earlier
// change is still only in memory; once the disk has room it writes that earlier change.
TEST_F(UserManagerTest, ChangesThatStoreNothingNewReportWhetherEverythingIsOnDisk) {
  UserManager::set_high_score(100, 2);
  UserManager::set_naked_high_score(100, 2);
  // In the tutorial a black hole stores nothing, which is what makes increment_blackhole_count()
  // belong in this list.
  running_mode = 0;
  const std::function<bool()> unchanged[] = {
      [] { return UserManager::set_high_score(50, 2); },
      [] { return UserManager::set_naked_high_score(50, 2); },
      [] { return UserManager::increase_mode_difficulty(2, /*demo=*/true); },
      [] { return UserManager::increment_blackhole_count(); },
  };
  for (const auto& change : unchanged) {
    {
      test_support::FullDisk full(0);
      // The order matters: the first call has nothing pending and succeeds without the disk,
      // set_level() then leaves a pending change, and the same call must now report failure. In
      // later rounds the level is already 4, but set_level() still attempts its write.
      EXPECT_TRUE(change());
      EXPECT_FALSE(UserManager::set_level(4));
      EXPECT_FALSE(change());
    }
    EXPECT_TRUE(change());
    EXPECT_FALSE(kv().hasUnsavedChanges());
  }
  EXPECT_EQ(UserManager::get_blackhole_count(), 0);
  EXPECT_EQ(UserManager::get_high_score(2), 100u);
}

TEST_F(UserManagerTest, CountersStopAtTheTopOfTheirRange) {
  // One below the limit, so adding 10 must stop at 2147483647 and not wrap to a negative count.
  kv().setIntegerForKey("lifetimeDestroyed", std::numeric_limits<int>::max() - 1);
  UserManager::add_lifetime_destroyed(10);
  EXPECT_EQ(UserManager::get_lifetime_destroyed(), std::numeric_limits<int>::max());
}

// Every flush of the key-value store replaces its file with a rename; counting the renames onto
// its name counts the writes. The kernel merges an event into an identical one still unread, so
// the creation of each write's temporary file is watched too: it stands between two renames.
class StoreWrites {
 public:
  // fd_ has to be declared before watch_, because members are initialised in that order and the
  // watch needs the descriptor. Non-blocking mode lets count() stop when no events are left
  // instead of waiting for more.
  explicit StoreWrites(const std::string& folder)
      : fd_(inotify_init1(IN_NONBLOCK)),
        watch_(inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CREATE)) {}
  // Closing the descriptor also removes its watch.
  ~StoreWrites() { close(fd_); }
  bool ok() const { return fd_ >= 0 && watch_ >= 0; }
  // Returns the writes since the previous call, because reading takes the events out of the queue.
  // Check ok() first: without a working watch the result is 0 as well.
  int count() {
    int writes = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        // Events for temporary files are in the same queue and are told apart by name. Some events
        // carry no name, and their len is 0.
        if (event->len > 0 && std::string(event->name) == engine::KeyValueStore::kFileName)
          ++writes;
        // Events vary in size: len is the space the name takes including its padding, so the next
        // event starts right behind it.
        p += sizeof(inotify_event) + event->len;
      }
    }
    return writes;
  }

 private:
  int fd_;
  int watch_;
};

// Every file of the writable folder, by name.
std::map<std::string, std::string> files_in(const std::string& folder) {
  // Sorted by name, so two folders compare equal whatever order the directory lists its entries
  // in.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

TEST_F(UserManagerTest, AMoveStepStoresWhatTheSingleOperationsStoreInOneWrite) {
  struct Case {
    const char* what;
    int swapped, destroyed, freeplay;  // stored before the step (-1: never stored)
    const char* exp;
    int step_destroyed;
    bool in_freeplay;
    bool unlocks;
  };
  // The thresholds are met exactly in the fifth case: 9998 + 2, 9995 + 5 and 998 + 2. In the
  // fourth, 9223372036854775800 + 30 passes the 64-bit limit, and in the last the int counters do,
  // so both ways must stop at the same maximum.
  const Case cases[] = {
      {"an ordinary Freeplay step", 100, 50, 10, "7", 3, true, false},
      {"an ordinary step elsewhere", 100, 50, -1, "7", 3, false, false},
      {"a step that removes nothing", 0, 0, -1, "0", 0, false, false},
      {"experience at the top of its range", 100, 50, 10, "9223372036854775800", 30, true, false},
      {"every threshold crossed at once", 9998, 9995, 998, "7", 5, true, true},
      {"counters at the top of their range", 2147483647, 2147483640, 2147483647, "7", 30, true,
       true},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> stored[2];
    int writes[2] = {0, 0};
    // The first pass uses add_move_step(), the second the separate calls. Each gets a fresh folder
    // with the same starting values, so differing files can come only from the operations.
    for (int single = 0; single < 2; ++single) {
      const std::string folder =
          dir_ + "/" + std::to_string(&c - cases) + (single ? "-single/" : "-step/");
      std::filesystem::create_directories(folder);
      ASSERT_TRUE(engine::FileUtils::getInstance().setWritablePath(folder));
      // Comes after the folder change, so the store starts on the new folder and not with values
      // of the previous pass.
      restart();
      kv().setIntegerForKey("lifetimeSwapped", c.swapped);
      kv().setIntegerForKey("lifetimeDestroyed", c.destroyed);
      // Leaving the key out lets the file comparison show that a step outside Freeplay does not
      // create it, not even with the value 0.
      if (c.freeplay >= 0) kv().setIntegerForKey("lifetimeSwappedFreeplay", c.freeplay);
      kv().setStringForKey("exp", c.exp);
      // The preparation is written and the achievement manager requested before the watch begins,
      // so neither is counted as part of the step.
      ASSERT_TRUE(kv().flush());
      AchievementManager::get_instance();
      StoreWrites counter(folder);
      ASSERT_TRUE(counter.ok());
      if (single) {
        UserManager::add_lifetime_swapped(2);
        UserManager::add_lifetime_destroyed(c.step_destroyed);
        UserManager::add_exp(c.step_destroyed);
        if (c.in_freeplay) UserManager::add_lifetime_swapped_in_freeplay(2);
      } else {
        // Blocks destroyed and experience get the same number, matching the separate calls above.
        // A last argument of 0 means no Freeplay swaps.
        UserManager::add_move_step(2, c.step_destroyed, c.step_destroyed, c.in_freeplay ? 2 : 0);
      }
      writes[single] = counter.count();
      if (c.unlocks) {
        for (const char* id : {"Tumbrix", "Party", "Free"}) {
          EXPECT_TRUE(AchievementManager::get_instance()->check_achievement(id)) << c.what << id;
        }
      }
      stored[single] = files_in(folder);
    }
    EXPECT_EQ(stored[0], stored[1]) << c.what;
    // Swapped, destroyed and experience are three writes at least, even when the step adds 0
    // blocks; Freeplay adds a fourth.
    EXPECT_GE(writes[1], 3) << c.what;
    // An unlocked achievement pays coins, which the single operations wrote on their own too.
    if (!c.unlocks) {
      EXPECT_EQ(writes[0], 1) << c.what;
    }
    EXPECT_LT(writes[0], writes[1]) << c.what;
  }
}

}  // namespace
