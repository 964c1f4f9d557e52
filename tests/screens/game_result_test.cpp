// Recording a finished game, and the Championship prize.
#include "flow/game_result.h"

#include <cstdint>

#include "game_screen_fixture.h"
#include "screens/game_over.h"

namespace {

using GameResultTest = GameScreenFixture;

// Fixes the prize at chosen scores through the bare function, with no player or director. At high
// scores a doubling adds a nearly constant amount: 2,500,000 to 5,000,000 adds 1,187 coins and
// 5,000,000 to 10,000,000 adds 1,195.
TEST(ChampionshipReward, CoinsGrowWithTheLogarithmOfTheScore) {
  const struct {
    std::uint64_t score;
    int coins;
  } cases[] = {{0, 0},
               {1'000, 34},
               {100'000, 1908},
               {1'000'000, 5288},
               {2'499'999, 6830},
               {2'500'000, 6830},
               {5'000'000, 8017},
               {10'000'000, 9212}};
  for (const auto& c : cases)
    EXPECT_EQ(GameResult::championship_reward(c.score), c.coins) << c.score;
  // Past 2^31 the full 64-bit score counts, not a wrapped one.
  const std::uint64_t big = (std::uint64_t{1} << 31) + 1'000'000'000;
  // The score is 3,147,483,648, which would turn negative in a signed 32-bit integer.
  EXPECT_EQ(GameResult::championship_reward(big), 19196);
  // Even the largest possible score gives a prize that fits an int with plenty of room.
  EXPECT_EQ(GameResult::championship_reward(UINT64_MAX), 58267);
}

TEST_F(GameResultTest, ChampionshipPrizeUnlocksAtMostOneOfProLegendChampAndPaysTheCoins) {
  const struct {
    std::uint64_t score;
    const char* unlocked;  // null: none of the three
    int coins;
  } cases[] = {{2'499'999, nullptr, 6830},
               {2'500'000, "Pro", 6830},
               {5'000'000, "Legend", 8017},
               {10'000'000, "Champ", 9212},
               {(std::uint64_t{1} << 31) + 1'000'000'000, "Champ", 19196}};
  for (const auto& c : cases) {
    // The rows share one player whose coins pile up, so each is judged by the difference it makes.
    const int before = coins();
    GameResult::commit(Score{c.score, c.score, 10, 50}, 2);
    const int achievement = c.unlocked ? achievement_coins(c.unlocked) : 0;
    EXPECT_EQ(coins() - before, c.coins + achievement) << c.score;
    for (const char* id : {"Pro", "Legend", "Champ"}) {
      // The null test comes first, because comparing a string with a null pointer is undefined.
      const bool expected = c.unlocked && std::string(id) == c.unlocked;
      EXPECT_EQ(unlocked(id), expected) << c.score << " " << id;
    }
    // Unlocks would carry over to the next row, and the last two rows both expect Champ. Dropping
    // the instance clears the memory and removing the file clears the disk; either one alone would
    // leave the other's record.
    AchievementManager::destroy_instance();
    std::filesystem::remove(writable() / "achievements.json");
  }
}

// The second game is the weaker one, which separates the last score from the best: 900 is the
// last, while 1,500 stays the high score. The second field of the score has its own record, which
// stays at 1,200.
TEST_F(GameResultTest, CommitRecordsScoresPlaysAndLifetimeGamesButCustomIsNoLifetimeGame) {
  GameResult::commit(Score{1'500, 1'200, 7, 40}, 6);
  GameResult::commit(Score{900, 800, 3, 20}, 6);
  EXPECT_EQ(UserManager::get_mode_plays(6), 2);
  EXPECT_EQ(UserManager::get_last_score(6), 900u);
  EXPECT_EQ(UserManager::get_high_score(6), 1'500u);
  EXPECT_EQ(UserManager::get_naked_high_score(6), 1'200u);
  EXPECT_EQ(UserManager::get_lifetime_games(), 2);

  // Mode 8 gets its play counted, but the lifetime total stays at 2.
  GameResult::commit(Score{5'000, 5'000, 1, 1}, 8);
  EXPECT_EQ(UserManager::get_mode_plays(8), 1);
  EXPECT_EQ(UserManager::get_lifetime_games(), 2);
}

TEST(GameOverBar, FractionOfTheLevelStaysWithinZeroAndOne) {
  // The need is read from the player's own formula, so the cases hold if that curve changes.
  // Halving is integer division, and the expected fraction uses the same halved number, so an odd
  // need is no problem.
  const std::int64_t needed = UserManager::calculate_exp_from_level(3);
  ASSERT_GT(needed, 0);
  EXPECT_FLOAT_EQ(
      GameOver::bar_percentage(needed / 2, 3),
      static_cast<float>(static_cast<double>(needed / 2) / static_cast<double>(needed)));
  // Three times the need is capped at a full bar, and negative experience is raised to an empty
  // one.
  EXPECT_EQ(GameOver::bar_percentage(needed * 3, 3), 1.0f);
  EXPECT_EQ(GameOver::bar_percentage(-5, 3), 0.0f);
  // A damaged level whose experience need is zero or less shows an empty bar, not a division.
  ASSERT_EQ(UserManager::calculate_exp_from_level(-11), 0);
  EXPECT_EQ(GameOver::bar_percentage(100, -11), 0.0f);
}

}  // namespace
