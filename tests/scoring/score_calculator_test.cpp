/*
 * Checks how ScoreCalculator turns one step of removed blocks into points, combo level, swaps and
 * difficulty, and how that state survives a save. A step runs in a fixed order: reset() clears the
 * turn, the test fills in lines and removed blocks, special lines add their factor, and update()
 * books the result; add_moves() then pays out the swaps of the combo. The player's bought
 * multiplier and starting swaps come through the global ScoringServices hooks, so a test sets the
 * profile before it constructs a calculator.
 */
#include "scoring/score_calculator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "scoring/scoring_services.h"

namespace {

// A profile with chosen bought multiplier and starting swaps, recording unlocked achievements.
class ScoreCalculatorTest : public ::testing::Test {
 protected:
  // A calculator copies these values into its own fields when it is constructed, so call this
  // first; an existing calculator is not meant to follow.
  void use_profile(int user_multiplier, int starting_swaps) {
    ScoringServices& services = ScoringServices::get();
    services.user_multiplier = [user_multiplier] { return user_multiplier; };
    services.starting_swaps = [starting_swaps] { return starting_swaps; };
  }
  void SetUp() override {
    use_profile(0, 10);
    ScoringServices::get().unlock_achievement = [this](const std::string& id) {
      unlocked.push_back(id);
    };
  }
  // The achievement hook captures this fixture, so it must be gone from the global services before
  // the fixture is destroyed.
  void TearDown() override { ScoringServices::reset(); }

  static void step(ScoreCalculator& calc, int lines, int removed,
                   const std::vector<int>& line_types = {}) {
    // reset() has to come first, because it would wipe the special factor again, and update()
    // last, because it works from the finished turn.
    calc.reset();
    calc.turn.lines = lines;
    calc.turn.removed = removed;
    calc.add_special_combo_multiplier(line_types);
    calc.update();
  }

  std::vector<std::string> unlocked;
};

// Before start-up connects the player's profile a score has none behind it: no bought multiplier,
// no starting swaps, and a rescue by the biggest combo unlocks nothing and fails nowhere.
TEST_F(ScoreCalculatorTest, WithoutStartUpTheScoreHasNoProfile) {
  // Drops the hooks that SetUp() installed, which gives the state before any profile is connected.
  ScoringServices::reset();
  ScoreCalculator calc;
  EXPECT_EQ(calc.user_multiplier, 0);
  EXPECT_EQ(calc.swaps_left, 0);
  step(calc, 4, 20);
  calc.add_moves();
  EXPECT_EQ(calc.swaps_left, Turn::combos[4].swaps);
  EXPECT_TRUE(unlocked.empty());
}

TEST_F(ScoreCalculatorTest, NewCalculatorTakesProfileValues) {
  use_profile(2, 7);
  ScoreCalculator calc;
  EXPECT_TRUE(calc.types_grow);
  EXPECT_EQ(calc.number_of_types, 4);
  EXPECT_EQ(calc.multiplier, 1);
  EXPECT_EQ(calc.user_multiplier, 2);
  EXPECT_EQ(calc.swaps_left, 7);
  EXPECT_EQ(calc.previous_swaps, 7);
  EXPECT_TRUE(calc.turn.small);
  EXPECT_EQ(calc.turn.special_points, 15);
  EXPECT_EQ(calc.turn.combo_level(), 0);
}

TEST_F(ScoreCalculatorTest, LineOfThreeScores27AndIsSmall) {
  ScoreCalculator calc;
  step(calc, 1, 3);
  EXPECT_EQ(calc.turn.points, 27u);
  EXPECT_EQ(calc.score, 27u);
  EXPECT_EQ(calc.naked_score, 27u);
  EXPECT_EQ(calc.destroyed, 3);
  EXPECT_TRUE(calc.turn.small);
  EXPECT_EQ(calc.turn.combo_level(), 0);
}

TEST_F(ScoreCalculatorTest, LineOfFiveScores125TimesBothMultipliers) {
  use_profile(1, 10);
  ScoreCalculator calc;
  calc.number_of_types = 5;
  calc.multiplier = 2;
  calc.types_grow = false;
  step(calc, 1, 5);
  EXPECT_EQ(calc.turn.points, 125u);
  // The two multipliers are added, not multiplied with each other: 125 x (2 + 1) = 375. The naked
  // score leaves out the bought part, 125 x 2 = 250.
  EXPECT_EQ(calc.score, 375u);
  // The bought share is one third of the score.
  EXPECT_EQ(calc.naked_score, 250u);
  EXPECT_FALSE(calc.turn.small);
  EXPECT_EQ(calc.turn.combo_level(), 1);
  EXPECT_EQ(calc.turn.combo->swaps, 3);
  EXPECT_EQ(calc.turn.combo->special, '1');
}

TEST_F(ScoreCalculatorTest, ComboLevelsFollowLinesAndRemovedBlocks) {
  struct Case {
    int lines, removed, level;
    bool small;
  };
  // Either count can raise the level: 8 blocks in one line reach level 2, as do three lines. The
  // top level needs four lines and 14 blocks together, so three lines with 30 blocks stay at 2 and
  // four lines with 13 at 3.
  const Case cases[] = {
      {0, 0, 0, true},
      {1, 4, 0, true},
      {2, 5, 1, false},  // crossing lines of 3 sharing a
                         // block
      {1, 7, 1, false},
      {1, 8, 2, false},
      {3, 9, 2, false},
      {3, 30, 2, false},
      {4, 13, 3, false},
      {4, 14, 4, false},
      {6, 40, 4, false},
  };
  for (const Case& c : cases) {
    ScoreCalculator calc;
    step(calc, c.lines, c.removed);
    EXPECT_EQ(calc.turn.combo_level(), c.level) << c.lines << " lines, " << c.removed;
    EXPECT_EQ(calc.turn.small, c.small) << c.lines << " lines, " << c.removed;
  }
}

TEST_F(ScoreCalculatorTest, ComboTableMatchesTheRewards) {
  const struct {
    const char* key;
    float height;
    int special, swaps;
  } expected[] = {{" ", 0.0f, 0, 0},
                  {"smallComboText", 0.1f, '1', 3},
                  {"mediumComboText", 0.15f, '2', 5},
                  {"largeComboText", 0.2f, '3', 12},
                  {"maxComboText", 0.3f, '4', 25}};
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(Turn::combos[level].text_key, expected[level].key);
    EXPECT_FLOAT_EQ(Turn::combos[level].label_height, expected[level].height);
    EXPECT_EQ(Turn::combos[level].special, expected[level].special);
    EXPECT_EQ(Turn::combos[level].swaps, expected[level].swaps);
  }
}

TEST_F(ScoreCalculatorTest, SpecialLinesMultiplyAndKeepTheHighestTier) {
  struct Case {
    std::vector<int> types;
    int multiplier, tier;
  };
  // Factors of several special lines multiply, 6 x 2 = 12 for '3' and '1', while the tier is the
  // highest one and does not depend on the order. Ordinary types count as factor 1 and tier 0.
  const Case cases[] = {
      {{'a'}, 1, 0},      {{'1'}, 2, 1},  {{'2'}, 4, 2},       {{'3'}, 6, 3},
      {{'4'}, 10, 4},     {{'5'}, 50, 5}, {{'3', '1'}, 12, 3}, {{'1', '3', 'b'}, 12, 3},
      {{'a', 'b'}, 1, 0}, {{}, 1, 0},
  };
  for (const Case& c : cases) {
    ScoreCalculator calc;
    calc.reset();
    calc.add_special_combo_multiplier(c.types);
    EXPECT_EQ(calc.turn.special_multiplier, c.multiplier) << c.types.size();
    EXPECT_EQ(calc.turn.special_tier, c.tier) << c.types.size();
  }
}

TEST_F(ScoreCalculatorTest, LineOfColourClearsScoresSixfoldWithTierThree) {
  ScoreCalculator calc;
  step(calc, 1, 3, {'3'});
  EXPECT_EQ(calc.score, 27u * 6);
  EXPECT_EQ(calc.turn.special_tier, 3);
  // A new step forgets the bonus.
  calc.reset();
  EXPECT_EQ(calc.turn.special_multiplier, 1);
  EXPECT_EQ(calc.turn.special_tier, 0);
}

TEST_F(ScoreCalculatorTest, BlackHoleOnSixByNineScores810) {
  ScoreCalculator calc;
  calc.reset();
  // Blocks cleared this way bring a flat 15 points: 54 x 15 = 810. They are set in both counters
  // but must be booked as destroyed once, so 54 and not 108.
  calc.turn.specially_removed = 54;
  calc.turn.removed = 54;
  calc.update();
  EXPECT_EQ(calc.turn.points, 810u);
  EXPECT_EQ(calc.score, 810u);
  EXPECT_EQ(calc.destroyed, 54);
}

TEST_F(ScoreCalculatorTest, Crossing2500RaisesTypesAndMultiplierFromTheNextStep) {
  ScoreCalculator calc;
  // 2490 + 27 = 2517 crosses the limit. The points are booked before the multiplier rises, so the
  // doubled 54 shows up one step later.
  calc.score = calc.naked_score = 2490;
  step(calc, 1, 3);
  EXPECT_EQ(calc.score, 2517u);  // still scored with multiplier 1
  EXPECT_EQ(calc.number_of_types, 5);
  EXPECT_EQ(calc.multiplier, 2);
  step(calc, 1, 3);
  EXPECT_EQ(calc.score, 2517u + 54);
}

TEST_F(ScoreCalculatorTest, TypesAndMultiplierByNakedScore) {
  struct Case {
    uint64_t naked;
    int types, multiplier;
  };
  // The limits are inclusive: 2499 stays at 4 types and 2500 gives 5. The last one breaks the
  // pattern, with 9 types but multiplier 10, and nothing grows beyond it.
  const Case cases[] = {
      {0, 4, 1},     {2499, 4, 1},  {2500, 5, 2},  {9999, 5, 2},    {10000, 6, 3},
      {20000, 7, 4}, {50000, 8, 5}, {99999, 8, 5}, {100000, 9, 10}, {UINT64_C(1) << 40, 9, 10}};
  for (const Case& c : cases) {
    ScoreCalculator calc;
    calc.score = calc.naked_score = c.naked;
    // An empty step adds no points, so update() does nothing here but derive types and multiplier
    // from the planted score.
    step(calc, 0, 0);
    EXPECT_EQ(calc.number_of_types, c.types) << c.naked;
    EXPECT_EQ(calc.multiplier, c.multiplier) << c.naked;
  }
}

TEST_F(ScoreCalculatorTest, FixedTypesIgnoreTheScore) {
  ScoreCalculator calc;
  // Switches off the growth of both values, so the multiplier stays at 1 as well, although a score
  // of 200000 would otherwise give 10.
  calc.types_grow = false;
  calc.number_of_types = 3;
  calc.score = calc.naked_score = 200000;
  step(calc, 1, 3);
  EXPECT_EQ(calc.number_of_types, 3);
  EXPECT_EQ(calc.multiplier, 1);
}

TEST_F(ScoreCalculatorTest, NakedScoreRemovesTheBoughtShare) {
  {
    ScoreCalculator calc;
    calc.score = 12345;
    EXPECT_EQ(calc.calculate_naked_score(), 12345u);  // no bought multiplier
  }
  use_profile(3, 10);
  ScoreCalculator calc;
  step(calc, 1, 3);  // 27 points x (1 + 3)
  EXPECT_EQ(calc.score, 108u);
  EXPECT_EQ(calc.naked_score, 27u);
}

TEST_F(ScoreCalculatorTest, BonusGoesToNakedScoreAndOnlyTheBoughtShareToScore) {
  {
    ScoreCalculator calc;
    calc.add_bonus(500);
    EXPECT_EQ(calc.score, 0u);
    EXPECT_EQ(calc.naked_score, 500u);
  }
  use_profile(2, 10);
  ScoreCalculator calc;
  calc.add_bonus(500);
  // The score gets bonus times bought multiplier, 500 x 2 = 1000, which is why it stays 0 without
  // one; the naked score gets the plain 500.
  EXPECT_EQ(calc.score, 1000u);
  EXPECT_EQ(calc.naked_score, 500u);
}

TEST_F(ScoreCalculatorTest, SwapsCountAndConsumeOnlyWithALimit) {
  ScoreCalculator calc;
  // With a limit the swap is paid for and the count before it is kept in previous_swaps. Without
  // one the remaining swaps stay at 9, but the swap still counts in swapped.
  EXPECT_EQ(calc.count_swap(true), 9);
  EXPECT_EQ(calc.previous_swaps, 10);
  EXPECT_EQ(calc.count_swap(false), 9);
  EXPECT_EQ(calc.swapped, 2);
}

TEST_F(ScoreCalculatorTest, LastSwapRescuedByTheBiggestComboUnlocksClose) {
  use_profile(0, 1);
  ScoreCalculator calc;
  // Uses up the single swap, so the 25 swaps of the biggest combo arrive at a count of 0, which is
  // what unlocks the achievement.
  calc.count_swap(true);
  step(calc, 4, 14);
  calc.add_moves();
  EXPECT_EQ(calc.previous_swaps, 0);
  EXPECT_EQ(calc.swaps_left, 25);
  EXPECT_EQ(unlocked, std::vector<std::string>{"Close"});
}

TEST_F(ScoreCalculatorTest, PaidSwapsWithSwapsLeftDoNotUnlockClose) {
  struct Case {
    int swaps_before, lines, removed, swaps_after;
  };
  // In the first case a swap is left, 1 + 25 = 26. The others start at 0, but their combos are
  // below the top level and pay 12, 3 or nothing.
  const Case cases[] = {{1, 4, 14, 26}, {0, 4, 13, 12}, {0, 1, 5, 3}, {0, 1, 3, 0}};
  for (const Case& c : cases) {
    use_profile(0, c.swaps_before);
    ScoreCalculator calc;
    step(calc, c.lines, c.removed);
    calc.add_moves();
    EXPECT_EQ(calc.swaps_left, c.swaps_after);
  }
  EXPECT_TRUE(unlocked.empty());
}

// A hand-edited save can put any counter at its limit: counting on stops there instead of
// overflowing into negative swaps or a score that starts again from zero.
TEST_F(ScoreCalculatorTest, CountersFromASaveAtTheirLimitsSaturate) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr uint64_t kMaxScore = std::numeric_limits<uint64_t>::max();
  use_profile(3, 10);
  ScoreSave save{};
  save.swapped = kMax;
  save.destroyed = kMax - 2;
  save.swaps_left = kMin;
  save.score = kMaxScore - 5;
  save.naked_score = kMaxScore - 1;
  save.multiplier = 1;
  save.number_of_types = 4;
  ScoreCalculator calc(save);
  calc.count_swap(true);
  EXPECT_EQ(calc.swapped, kMax);
  EXPECT_EQ(calc.swaps_left, kMin);
  // With a bought multiplier of 3 this adds 30 to a score 5 below the limit and 10 to a naked
  // score 1 below it, so both must stop at the maximum.
  calc.add_bonus(10);
  EXPECT_EQ(calc.score, kMaxScore);
  EXPECT_EQ(calc.naked_score, kMaxScore);
  // Moves the score off the limit again, so that the step itself has to saturate it.
  calc.score = kMaxScore - 5;
  step(calc, 1, 5);
  EXPECT_EQ(calc.destroyed, kMax);
  EXPECT_EQ(calc.score, kMaxScore);

  save.swaps_left = kMax;
  ScoreCalculator rich(save);
  step(rich, 4, 14);
  rich.add_moves();
  EXPECT_EQ(rich.swaps_left, kMax);
  const Score result = rich.get_score();
  EXPECT_EQ(result.swapped, kMax);
  EXPECT_EQ(result.destroyed, kMax);
}

TEST_F(ScoreCalculatorTest, SaveRoundTripKeepsEverySavedField) {
  use_profile(2, 10);
  ScoreCalculator calc;
  calc.types_grow = false;
  calc.number_of_types = 7;
  calc.multiplier = 4;
  calc.swaps_left = 17;
  // Both scores are above 4294967295, so saving them in 32 bits would show.
  calc.score = UINT64_C(5000000000);
  calc.naked_score = UINT64_C(3000000000);
  calc.swapped = 33;
  calc.destroyed = 444;
  const ScoreSave save = calc;

  ScoreCalculator restored(save);
  const ScoreSave again = restored;
  // Compares raw bytes, padding included, so the conversion to ScoreSave has to zero the padding
  // for equal saves to match.
  EXPECT_EQ(0, std::memcmp(&save, &again, sizeof save));
  EXPECT_EQ(restored.swaps_left, 17);
  // previous_swaps is not taken over from the old calculator: it starts at the restored number of
  // swaps.
  EXPECT_EQ(restored.previous_swaps, 17);
  EXPECT_EQ(restored.user_multiplier, 2);  // not saved: the profile's value
  EXPECT_EQ(save.padding[0] | save.padding[1] | save.padding[2], 0);

  const Score result = restored.get_score();
  EXPECT_EQ(result.score, UINT64_C(5000000000));
  EXPECT_EQ(result.naked_score, UINT64_C(3000000000));
  EXPECT_EQ(result.swapped, 33);
  EXPECT_EQ(result.destroyed, 444);
}

}  // namespace
