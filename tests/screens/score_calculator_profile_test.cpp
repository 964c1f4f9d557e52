// A score calculator with the real player profile behind it: the bought multiplier and starting
// swaps come from the stored progress, and a rescue by the biggest combo is recorded as unlocked.
#include <gtest/gtest.h>

#include "engine/platform/key_value_store.h"
#include "progress/achievement_manager.h"
#include "progress/user_manager.h"
#include "scoring/score_calculator.h"
#include "scoring/scoring_services.h"
#include "screens/game_services.h"
#include "support/game_files.h"
#include "support/temp_folder.h"

namespace {

class ScoreCalculatorProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test_support::use_writable_folder(writable));
    engine::KeyValueStore::getInstance().reload();
    install_game_services();
  }
  void TearDown() override { ScoringServices::reset(); }
  test_support::TempFolder writable{"tumbrix-scoring"};
};

TEST_F(ScoreCalculatorProfileTest, NewPlayerStartsWithTenSwapsAndNoBoughtMultiplier) {
  ScoreCalculator calc;
  EXPECT_EQ(calc.user_multiplier, 0);
  EXPECT_EQ(calc.swaps_left, 10);
}

TEST_F(ScoreCalculatorProfileTest, BoughtBonusesReachTheScore) {
  UserManager::add_multiplier(2);
  UserManager::set_starting_swaps(15);
  ScoreCalculator calc;
  EXPECT_EQ(calc.user_multiplier, 2);
  EXPECT_EQ(calc.swaps_left, 15);
  calc.reset();
  calc.turn.lines = 1;
  calc.turn.removed = 3;
  calc.update();
  EXPECT_EQ(calc.score, 27u * 3);
  EXPECT_EQ(calc.naked_score, 27u);
}

TEST_F(ScoreCalculatorProfileTest, RescueFromTheLastSwapUnlocksClose) {
  UserManager::set_starting_swaps(1);
  ScoreCalculator calc;
  calc.count_swap(true);
  calc.reset();
  calc.turn.lines = 4;
  calc.turn.removed = 20;
  calc.update();
  calc.add_moves();
  EXPECT_TRUE(AchievementManager::get_instance()->check_achievement("Close"));
}

}  // namespace
