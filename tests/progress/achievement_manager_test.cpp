/*
 * Follows an unlock through all its effects: coins in the store, a popup, a report to the
 * platform, sounds and an entry in achievements.json. The tests act on the singletons that
 * ProgressTest prepares and read the results from recordings such as `popups`, `host->unlocked`
 * and `sounds`. `running_mode` decides whether an unlock counts at all. Later tests restart on
 * saved or damaged files and exchange unlocks with the platform in both directions.
 */
#include "progress/achievement_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "persistence/scrambling.h"
#include "progress_test.h"

namespace {

class AchievementManagerTest : public ProgressTest {
 protected:
  void SetUp() override {
    // The base set-up calls ProgressHooks::reset(), so the popup hook has to be assigned after it.
    ProgressTest::SetUp();
    ProgressHooks::show_achievement_popup = [this](Achievement* achievement, MyLayer*, int index,
                                                   std::function<void()> on_removed) {
      popups.push_back({achievement->title, index});
      // The callback is kept and not run, so a popup stays in the queue until the test removes it.
      removers.push_back(std::move(on_removed));
    };
  }

  // Asks for the instance on each use, because restart() destroys it and a kept reference would
  // dangle.
  AchievementManager& achievements() { return *AchievementManager::get_instance(); }
  int coins() { return StoreManager::get_instance()->get_currency(); }
  json stored() { return json::parse(read("achievements.json")); }

  std::vector<std::pair<std::string, int>> popups;
  std::vector<std::function<void()>> removers;
};

TEST_F(AchievementManagerTest, TableHasThirtySevenDistinctAchievements) {
  auto& table = achievements().get_achievements();
  EXPECT_EQ(table.size(), 37u);
  std::set<int> numbers;
  for (auto& [id, achievement] : table) {
    numbers.insert(achievement.service_number);
    EXPECT_FALSE(achievement.unlocked) << id;
  }
  // A set drops duplicates, so 37 numbers for 37 entries proves that no two achievements share a
  // service number.
  EXPECT_EQ(numbers.size(), 37u);
  EXPECT_EQ(achievements().find("Champ")->description, "Score 10000000 in Championship mode");
  EXPECT_TRUE(achievements().find("Hardcore")->hidden);
  EXPECT_EQ(achievements().find("Tumbrix")->title, "Tumbrix");
}

TEST_F(AchievementManagerTest, UnlockPaysOnceAndReportsToThePlatform) {
  achievements().unlock("Careless");
  achievements().unlock("Careless");
  EXPECT_EQ(coins(), 250);
  EXPECT_EQ(popups.size(), 1u);
  EXPECT_EQ(host->unlocked, std::vector<int>{10});
  // The order is checked too: the unlock sound comes before the coin sound of the reward.
  EXPECT_EQ(sounds, (std::vector<std::string>{"achievementUnlock", "addCoins"}));
  EXPECT_EQ(stored(), (json{{get_encoded_string("Careless"), true}}));
  achievements().unlock("NoSuchAchievement");
  EXPECT_EQ(coins(), 250);
}

TEST_F(AchievementManagerTest, TutorialEarnsOnlyRookie) {
  running_mode = 0;
  achievements().unlock("Lazarus");
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(popups.empty());
  // JSON null is what the file holds while nothing is unlocked, so the refused unlock stored
  // nothing.
  EXPECT_EQ(read("achievements.json"), "null");

  achievements().unlock("Rookie");
  EXPECT_EQ(coins(), 500);
  EXPECT_EQ(popups.size(), 1u);
  EXPECT_EQ(stored().size(), 1u);
  EXPECT_TRUE(stored().contains(get_encoded_string("Rookie")));
}

TEST_F(AchievementManagerTest, CustomGamesEarnNothing) {
  running_mode = 8;
  // Tries the whole table in mode 8, including EZMONEY, which is unlocked for real below. That it
  // then still pays shows that a refused unlock leaves no mark behind.
  for (auto& [id, achievement] : achievements().get_achievements()) achievements().unlock(id);
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(popups.empty());
  EXPECT_TRUE(host->unlocked.empty());
  running_mode = 1;
  achievements().unlock("EZMONEY");
  EXPECT_EQ(coins(), 50000);
  EXPECT_EQ(host->unlocked, std::vector<int>{50000});
}

TEST_F(AchievementManagerTest, PopupsStackAndLeaveTheQueue) {
  for (const char* id : {"Pro", "Legend", "Champ"}) achievements().unlock(id);
  // The index is the number of popups already on display: 0, 1, 2, because none has been removed
  // yet.
  const std::vector<std::pair<std::string, int>> expected = {
      {"Pro", 0}, {"Legend", 1}, {"Champion", 2}};
  EXPECT_EQ(popups, expected);
  EXPECT_EQ(achievements().get_popup_queue().size(), 3u);
  // New popups join at the front, so the front is the latest one.
  EXPECT_EQ(achievements().get_popup_queue().front()->title, "Champion");
  for (auto& remove : removers) remove();
  EXPECT_TRUE(achievements().get_popup_queue().empty());
  achievements().clear_achievement_display();  // empty queue: no effect
}

TEST_F(AchievementManagerTest, RestartKeepsUnlocksWithoutPayingAgain) {
  achievements().unlock("Timelord");
  restart();
  EXPECT_TRUE(achievements().find("Timelord")->unlocked);
  EXPECT_FALSE(achievements().find("Newbie")->unlocked);
  achievements().unlock("Timelord");
  // The single reward of 1000 was saved before the restart; the second unlock adds neither coins
  // nor a popup.
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(popups.size(), 1u);
}

TEST_F(AchievementManagerTest, DamagedFilesUnlockNothing) {
  std::vector<std::string> inputs = {
      json{{"Lazarus", true}, {"Rookie", true}}.dump(),  // plain ids
      json{{get_encoded_string("Lazarus"), 1}}.dump(),   // not a boolean
      json{{get_encoded_string("Lazarus"), "true"}}.dump(),
      json::array({get_encoded_string("Lazarus")}).dump(),
      std::string(200, '['),
  };
  const std::string valid = json{{get_encoded_string("Lazarus"), true}}.dump();
  // Adds each proper prefix of the valid text, from the empty string to the one lacking just the
  // closing brace. None of them is complete JSON.
  for (std::size_t n = 0; n < valid.size(); ++n) inputs.push_back(valid.substr(0, n));
  for (const std::string& input : inputs) {
    write("achievements.json", input);
    restart();
    for (auto& [id, achievement] : achievements().get_achievements()) {
      EXPECT_FALSE(achievement.unlocked) << id << " from " << input;
    }
  }
  // The whole text must work, otherwise the checks above could pass merely because the key was
  // wrong.
  write("achievements.json", valid);
  restart();
  EXPECT_TRUE(achievements().find("Lazarus")->unlocked);
}

TEST_F(AchievementManagerTest, SyncPullsRemoteUnlocksThenPushesAll) {
  host->unlocked_there = {9, 50000};
  achievements().unlock("Rookie");
  // Forgets the report made by the local unlock, so that only reports from the sync are counted.
  host->unlocked.clear();
  GooglePlayManager::get_instance()->sync_achievements();

  // Every locally locked achievement is asked about once; only the table's first entry carries
  // the flag -1.
  ASSERT_EQ(host->questions.size(), 36u);
  const Achievement& first = achievements().get_achievements().begin()->second;
  for (std::size_t i = 0; i < host->questions.size(); ++i) {
    // Rookie has number 11 and is already unlocked, so it is not asked about. If it happened to be
    // the table's first entry, no question would carry -1.
    const bool asks_first = i == 0 && first.service_number != 11;
    EXPECT_EQ(host->questions[i].second, asks_first ? -1 : 0) << i;
  }
  EXPECT_TRUE(achievements().find("Close")->unlocked);
  EXPECT_TRUE(achievements().find("EZMONEY")->unlocked);
  EXPECT_EQ(coins(), 500 + 1200 + 50000);
  // The platform already holds what was pulled: the push reports each of the three once.
  std::multiset<int> reported(host->unlocked.begin(), host->unlocked.end());
  // A multiset keeps repeats, so a number reported twice would fail here.
  EXPECT_EQ(reported, (std::multiset<int>{9, 11, 50000}));
}

TEST_F(AchievementManagerTest, SyncWithEverythingUnlockedAsksNothing) {
  for (auto& [id, achievement] : achievements().get_achievements()) achievements().unlock(id);
  host->unlocked.clear();
  GooglePlayManager::get_instance()->sync_achievements();
  EXPECT_TRUE(host->questions.empty());
  EXPECT_EQ(host->unlocked.size(), 37u);
  // Together with the size check this means that each of the 37 numbers was reported exactly once.
  EXPECT_EQ(std::set<int>(host->unlocked.begin(), host->unlocked.end()).size(), 37u);
}

}  // namespace
