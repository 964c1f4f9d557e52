// Puzzle, Combo and their hardcore variants: stages, boards without supply, score cards, the
// in-place advance and the restart swipe, on real levels on a headless director.
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/clipping_rect_node.h"
#include "engine/core/label.h"
#include "level/header.h"
#include "level/level_save_manager.h"
#include "mode_fixture.h"
#include "modes/level_combo.h"
#include "modes/level_loader.h"
#include "modes/level_puzzle.h"
#include "persistence/save_manager.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"
#include "ui_kit/score_card.h"

namespace {

// Adds to ModeFixture what the staged modes need: building a level at a chosen stored stage,
// loading the saved game back, finding the score card and laying out a board from its bottom row
// up.
class StagedModesTest : public ModeFixture {
 protected:

  // A level of the mode at a stored stage, built as the factory builds it but not started.
  static engine::RefPtr<Level> built(int mode, int stored_stage) {
    // The stage has to be stored before the level is built, because the factory call is given only
    // the mode number; the stage table test then reads the stored stage back from the level's
    // data.
    UserManager::set_mode_difficulty(mode, stored_stage);
    LevelData data;
    data.mode = mode;
    engine::RefPtr<Level> level(LevelFactory::get_level_from_table(mode, data, LevelBools()));
    level->release();  // the pointer above holds the only reference
    return level;
  }

  // The saved game brought back as the running screen, as a new start of the program would.
  Level* restore() {
    // Returns null when there is no level to load, and in that case leaves the running scene and
    // the fixture's level as they were. Otherwise the fixture's level is switched to the loaded
    // one, so the helpers and later checks look at the restored game, and one frame is run before
    // the caller looks at it.
    Level* restored = LevelLoader::load_game().level;
    if (!restored) return nullptr;
    engine::Director::getInstance()->replaceScene(SceneManager::create_scene(restored));
    level = restored;
    step(1);
    return restored;
  }

  // Gives null for a level that is not staged. Callers use the result unchecked, so call it after
  // starting one of the staged modes.
  LevelAdvanceable* staged() const { return dynamic_cast<LevelAdvanceable*>(level.get()); }

  // Looks through the level's direct children and returns null when none is a card. The check on
  // the count makes each test that reads the card fail if a game that ended twice has put up two
  // of them.
  ScoreCard* card() const {
    ScoreCard* found = nullptr;
    int cards = 0;
    for (engine::Node* child : level->getChildren()) {
      if (auto* c = dynamic_cast<ScoreCard*>(child)) {
        found = c;
        ++cards;
      }
    }
    EXPECT_LE(cards, 1);
    return found;
  }
  std::string card_text() const {
    // Without a card this gives a readable text in place of a null access, so a failed comparison
    // shows what was missing.
    ScoreCard* c = card();
    return c && c->get_text() ? c->get_text()->getString() : std::string("<no card>");
  }

  // A board of the level's size from the rows given (top row first); missing rows are empty.
  void fill(std::vector<std::string> bottom_up) {
    // The size is read from the field on each call, because the hardcore modes change the board
    // during a game. At most field->rows strings may be passed. Type counts and sections then
    // depend on the given letters alone, since the cells not named are empty.
    PlayingField* field = level->get_field();
    std::vector<std::string> top_down(static_cast<size_t>(field->rows),
                                      std::string(static_cast<size_t>(field->columns), '.'));
    for (size_t i = 0; i < bottom_up.size(); ++i) {
      std::string row = bottom_up[i];
      // Short rows are padded with empty cells on the right and longer ones are cut at the board's
      // width.
      row.resize(static_cast<size_t>(field->columns), '.');
      // The first string goes to the last index: on a board of 4 rows, string 0 lands at index 3
      // and string 1 at index 2.
      top_down[field->rows - 1 - i] = row;
    }
    // A dot stands for an empty cell and becomes the character 0, the type an empty block has.
    // This runs after the rows are placed so that the padding is converted too.
    for (auto& row : top_down) {
      for (char& c : row) c = c == '.' ? 0 : c;
    }
    set_board(top_down, std::vector<std::string>(static_cast<size_t>(field->rows),
                                                 std::string(static_cast<size_t>(field->columns),
                                                             '\0')));
  }
};

// Expected size of a board and the number of block types in play on it.
struct Board {
  int width, height, types;
};

// Combo's board at a stage has the size of Puzzle's at the next one: 4 x 5 is Combo's stage 1 and
// Puzzle's stage 2. Growth stops at 13 x 20 with 9 types, which Combo reaches at stage 25 and
// Puzzle at 26. The stage of two billion checks that the limit also holds for a huge stored
// number.
TEST_F(StagedModesTest, StageTableOfPuzzleAndCombo) {
  const struct {
    int stage;
    Board puzzle, combo;
  } rows[] = {
      {0, {3, 4, 2}, {3, 5, 3}},      {1, {3, 5, 2}, {4, 5, 3}},    {2, {4, 5, 2}, {4, 6, 3}},
      {3, {4, 6, 3}, {4, 7, 4}},      {4, {4, 7, 3}, {5, 7, 4}},    {5, {5, 7, 3}, {5, 8, 4}},
      {6, {5, 8, 4}, {6, 8, 5}},      {7, {6, 8, 4}, {6, 9, 5}},    {10, {7, 10, 5}, {7, 11, 6}},
      {15, {9, 13, 7}, {9, 14, 8}},   {20, {11, 16, 8}, {11, 17, 9}},
      {25, {13, 19, 9}, {13, 20, 9}}, {26, {13, 20, 9}, {13, 20, 9}},
      {30, {13, 20, 9}, {13, 20, 9}}, {2'000'000'000, {13, 20, 9}, {13, 20, 9}},
  };
  for (const auto& row : rows) {
    for (auto [mode, want] : {std::pair{3, row.puzzle}, std::pair{4, row.combo}}) {
      engine::RefPtr<Level> level = built(mode, row.stage);
      EXPECT_EQ(level->get_data().stage, row.stage);
      EXPECT_EQ(level->get_data().width, want.width) << "mode " << mode << " stage " << row.stage;
      EXPECT_EQ(level->get_data().height, want.height) << "mode " << mode << " stage " << row.stage;
      EXPECT_EQ(level->get_calculator().number_of_types, want.types)
          << "mode " << mode << " stage " << row.stage;
      // The number of types belongs to the stage, so it must not rise in the course of a game.
      EXPECT_FALSE(level->get_calculator().types_grow);
    }
  }
}

TEST_F(StagedModesTest, HardcoreStartsAt4x5WhateverIsStoredAndGrowsInPlace) {
  // Stage n makes the board n rows or columns larger than stage n - 1, so width plus height runs
  // 9, 10, 12, 15, 19 and on to 64. The 13 x 20 limit of the plain modes does not apply here:
  // stage 10 is 25 x 39.
  const Board sizes[] = {{4, 5, 3},   {4, 6, 3},   {5, 7, 3},   {6, 9, 4},
                         {8, 11, 4},  {10, 14, 4}, {12, 18, 5}, {15, 22, 5},
                         {18, 27, 5}, {21, 33, 6}, {25, 39, 6}};
  for (int mode : {9, 10}) {
    engine::RefPtr<Level> level = built(mode, 12);
    auto* hardcore = dynamic_cast<LevelAdvanceable*>(level.get());
    // A reference, not a copy: implement_stage changes the level's own data, and the checks below
    // must see the new size.
    LevelData& data = level->get_data();
    EXPECT_EQ(data.stage, 0);
    // Stage 0 is checked as the factory built it. The later stages are walked in order on the same
    // level, each starting from what the one before left behind.
    for (int stage = 0; stage <= 10; ++stage) {
      if (stage > 0) hardcore->implement_stage(++data.stage, 3, 0);  // the in-place step
      EXPECT_EQ(data.width, sizes[stage].width) << "mode " << mode << " stage " << stage;
      EXPECT_EQ(data.height, sizes[stage].height) << "mode " << mode << " stage " << stage;
      EXPECT_EQ(level->get_calculator().number_of_types, sizes[stage].types) << stage;
    }
  }
}

// The step adds a column when width / height is at or below 9 / 14 and a row when it is above. 3 x
// 5 is 0.6 and widens to 4 x 5; 10 x 14 is about 0.71 and gets a 15th row. 9 x 14 and 18 x 28 hit
// the ratio exactly and widen. 9 / 14 has no exact binary form, so that tie depends on comparing
// values of the same precision.
TEST_F(StagedModesTest, GrowthStepWidensOnARatioTieAndTheRatioIsTheSinglePrecisionNineFourteenths) {
  EXPECT_EQ(LevelAdvanceable::desired_ratio(), 9.0f / 14.0f);
  const struct {
    int width, height, grown_width, grown_height;
  } steps[] = {{9, 14, 10, 14}, {18, 28, 19, 28}, {10, 14, 10, 15}, {3, 5, 4, 5}, {1, 1, 1, 2}};
  for (auto s : steps) {
    // grow changes its arguments in place, so it gets copies and the messages can still name the
    // starting size.
    int w = s.width, h = s.height;
    LevelAdvanceable::grow(w, h);
    EXPECT_EQ(w, s.grown_width) << s.width << "x" << s.height;
    EXPECT_EQ(h, s.grown_height) << s.width << "x" << s.height;
  }
}

// One stored stage of a plain mode, with the achievement and the hardcore mode that belong to it
// and whether both should be unlocked.
struct StoredStage {
  int mode;
  const char* achievement;
  int hardcore;
  int stage;
  bool unlocks;
};

// Read by the test's name in listings, instead of the case's raw bytes.
void PrintTo(const StoredStage& c, std::ostream* os) {
  *os << "mode " << c.mode << " stage " << c.stage;
}

class StoredStageTest : public StagedModesTest,
                        public ::testing::WithParamInterface<StoredStage> {};

TEST_P(StoredStageTest, StoredStage7UnlocksTheHardcoreModeAndItsAchievementStage6DoesNot) {
  const StoredStage c = GetParam();
  // Building the level is enough to unlock; nothing is started or played, and the level is dropped
  // at once. Whoever moves that unlock out of the building step breaks players who already have
  // the stage stored.
  built(c.mode, c.stage);
  EXPECT_EQ(unlocked(c.achievement), c.unlocks);
  EXPECT_EQ(StoreManager::get_instance()->check_mode(c.hardcore), c.unlocks);
  // The other hardcore mode must stay locked, so a stage in Puzzle does not open Combo's variant
  // or the other way round.
  EXPECT_FALSE(StoreManager::get_instance()->check_mode(c.hardcore == 9 ? 10 : 9));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StoredStageTest,
    ::testing::Values(StoredStage{3, "Mastermind", 9, 6, false},
                      StoredStage{3, "Mastermind", 9, 7, true},
                      StoredStage{4, "WomboCombo", 10, 6, false},
                      StoredStage{4, "WomboCombo", 10, 7, true}),
    [](const ::testing::TestParamInfo<StoredStage>& info) {
      // Mode and stage together keep the names distinct, and they hold letters and digits alone,
      // as GoogleTest requires.
      return "Mode" + std::to_string(info.param.mode) + "Stage" + std::to_string(info.param.stage);
    });

// Deals differ from start to start, so each stage is dealt 15 times and the rules have to hold for
// every deal.
TEST_F(StagedModesTest, FreshBoardsHaveLinesOfEveryTypeAnEmptyReservoirAndPuzzlesFairParity) {
  for (int stage : {0, 1, 2, 8}) {
    UserManager::set_mode_difficulty(3, stage);
    for (int deal = 0; deal < 15; ++deal) {
      ASSERT_NE(start(3), nullptr);
      auto* topless = dynamic_cast<LevelTopless*>(level.get());
      EXPECT_FALSE(topless->less_than_three_of_each());
      EXPECT_EQ(topless->remaining_blocks(), level->get_data().width * level->get_data().height);
      const PlayingField* field = level->get_field();
      // The rows from rows up to total_rows lie above the visible board. They hold block objects
      // of type 0 and not null pointers, so code that walks them can read the type without a
      // check.
      for (int r = field->rows; r < field->total_rows; ++r) {
        for (const Block* block : field->items[r]) EXPECT_EQ(block->type, 0);
      }
      // With two types, the count of a fixes the count of b. Stage 0 has 12 cells, so an even a
      // leaves an even b. Stage 1 has 15, so 6 or 9 a leaves 9 or 6 b and both can be cleared in
      // threes.
      const int a = level->type_count('a');
      if (stage == 0) {
        EXPECT_EQ(a % 2, 0) << a;
      } else if (stage == 1) {
        EXPECT_TRUE(a == 6 || a == 9) << a;
      }
      // Staying under the limit shows that the dealing found a fitting board before it ran out of
      // attempts.
      EXPECT_LT(topless->get_regeneration_rounds(), LevelTopless::maxRegenerationRounds);
    }
  }
}

// The verdict depends on the stage number as well as on the counts: an even number of a at stage
// 0, 6 or 9 of them at stage 1, and no such demand at stage 2. The count after each fill is the
// number of a on the board.
TEST_F(StagedModesTest, PuzzleSolveabilityAtStages0And1) {
  ASSERT_NE(start(3), nullptr);  // stage 0: 3 x 4
  auto* puzzle = dynamic_cast<LevelPuzzle*>(level.get());
  fill({"aab", "bba", "aab", "bbb"});  // 5 a
  EXPECT_FALSE(puzzle->is_solveable());
  fill({"aab", "bba", "aab", "bba"});  // 6 a
  EXPECT_TRUE(puzzle->is_solveable());
  // Only the stage number changes. The board keeps its 3 x 4 cells, so the same blocks are judged
  // by another stage's rule.
  level->get_data().stage = 1;
  EXPECT_TRUE(puzzle->is_solveable());  // 6
  fill({"aab", "bba", "aab", "bbb"});
  EXPECT_FALSE(puzzle->is_solveable());  // 5
  fill({"aaa", "aba", "aab", "bbb"});
  EXPECT_FALSE(puzzle->is_solveable());  // 7
  fill({"aaa", "aba", "aab", "aab"});
  EXPECT_TRUE(puzzle->is_solveable());  // 9
  level->get_data().stage = 2;
  // A single b could not be cleared, but from stage 2 on the count is no longer looked at here.
  fill({"b"});
  EXPECT_TRUE(puzzle->is_solveable());
}

// A section is a run of neighbouring columns that hold blocks; an empty column ends it. A move
// remains when some section is at least three wide or three high and holds one type at least three
// times.
TEST_F(StagedModesTest, NoMoreMovesLooksAtEachSectionOfColumns) {
  UserManager::set_mode_difficulty(3, 8);  // 6 x 9, 4 types
  ASSERT_NE(start(3), nullptr);
  auto* puzzle = dynamic_cast<LevelPuzzle*>(level.get());
  // Two examples traced: "abab" with a c on top is four wide but has 2 a, 2 b and 1 c, so nothing
  // is left to do. With an a on top instead there are 3 a, and a line can still be made.
  const struct {
    std::vector<std::string> bottom_up;
    bool no_moves;
  } cases[] = {
      {{}, true},
      // Three a, but one column two high and one column one high: both sections too small.
      {{"a.a", "a"}, true},
      {{"aa.a"}, true},
      {{"aba"}, true},   // wide enough, but no type three times
      {{"ab.", "a", "a"}, false},  // one column three high
      {{"abab", "c"}, true},
      {{"abab", "a"}, false},  // three a in a section four wide
      {{"ab.dd.d"}, true},     // d three times, but across two sections
      {{"ab.ddd"}, false},
  };
  for (const auto& c : cases) {
    fill(c.bottom_up);
    EXPECT_EQ(puzzle->no_more_moves(), c.no_moves) << ::testing::PrintToString(c.bottom_up);
  }
}

// Hardcore needs a perfect clear, so a section counts as playable only if each type in it occurs
// at least three times. "aaab" under "bba" has 4 a and 3 b and goes on, while "aaba" under "a" has
// 4 a but a lone b and is lost. Plain Puzzle would still allow a move there.
TEST_F(StagedModesTest, HardcoreSectionWithATypeItCannotClearHasNoMoves) {
  ASSERT_NE(start(9), nullptr);  // 4 x 5, 3 types
  // The call goes through a LevelPuzzle pointer, yet the level is the hardcore one, so its
  // stricter rule has to answer.
  auto* hardcore = dynamic_cast<LevelPuzzle*>(level.get());
  const struct {
    std::vector<std::string> bottom_up;
    bool no_moves;
  } cases[] = {
      {{"aaba", "a"}, true},   // a line is still there, but b would be left behind
      {{"aaab", "bba"}, false},
      {{"a.aa", "a"}, true},   // the three are split across too-small sections
      {{}, true},
  };
  for (const auto& c : cases) {
    fill(c.bottom_up);
    EXPECT_EQ(hardcore->no_more_moves(), c.no_moves) << ::testing::PrintToString(c.bottom_up);
  }
}

// The second case traced: (12 - 6) x 1000 / 4 is 1500, (12 / 3 - 0) x 1000 x 0.15 is 600 and 1000
// x 2 x 0.15 is 300. In the third, 2 x 1000 / 4 is 500, which caps the 600 for swaps. In the
// first, 4 swaps use up the whole third of 12 cells, so that bonus is 0.
TEST_F(StagedModesTest, PuzzleBonusesTheWorkedExampleAndTheEdges) {
  const uint64_t top = std::numeric_limits<uint64_t>::max();
  const struct {
    int n, r, m, t;
    uint64_t s;
    LevelPuzzle::Bonuses want;
  } cases[] = {
      {12, 0, 4, 2, 1000, {3000, 0, 300}},
      {12, 6, 0, 2, 1000, {1500, 600, 300}},
      {12, 10, 0, 2, 1000, {500, 500, 300}},  // the swaps bonus never exceeds the first
      {12, 0, 9, 2, 1000, {3000, 0, 300}},    // more swaps than a third of the cells: none
      {260, 0, 0, 9, 1ull << 40, {65ull << 40, 0, 0}},
  };
  for (const auto& c : cases) {
    const LevelPuzzle::Bonuses b = LevelPuzzle::bonuses(c.n, c.r, c.m, c.t, c.s);
    EXPECT_EQ(b.remaining, c.want.remaining) << c.n << " " << c.r << " " << c.m << " " << c.s;
    // For the large score, the table settles the first bonus alone. The other two go through a
    // double and lose their fraction, so their expected values are computed the same way. 260 / 3
    // is cut to 86.
    if (c.s != (1ull << 40)) {
      EXPECT_EQ(b.swaps, c.want.swaps) << c.n << " " << c.r << " " << c.m;
      EXPECT_EQ(b.types, c.want.types) << c.s;
    } else {
      // 86 x 2^40 x 0.15 and 2^40 x 9 x 0.15, as the double arithmetic gives them.
      EXPECT_EQ(b.swaps, static_cast<uint64_t>(static_cast<double>(86ull << 40) * 0.15));
      EXPECT_EQ(b.types, static_cast<uint64_t>(static_cast<double>(9ull << 40) * 0.15));
    }
  }
  // Past 64 bits the bonuses stop at the top instead of wrapping to small or negative numbers.
  const LevelPuzzle::Bonuses huge = LevelPuzzle::bonuses(20, 0, 0, 9, top);
  EXPECT_EQ(huge.remaining, top);
  EXPECT_EQ(huge.types, top);
  // Dividing before multiplying keeps this bound itself from overflowing.
  EXPECT_GT(huge.swaps, top / 10 * 8);  // 6 x top x 0.15 still fits
  EXPECT_LT(huge.swaps, top);
  EXPECT_EQ(StagedBonus::saturating_add(top - 1, 5), top);
  // In 32-bit arithmetic this sum would wrap to 0, so it shows that the addition works on 64 bits.
  EXPECT_EQ(StagedBonus::saturating_add(1u << 31, 1u << 31), 1ull << 32);
}

// Covers the whole end of a plain staged game: the clearing move, the bonuses, the raised stage,
// the deleted save, the card and one result handed on.
TEST_F(StagedModesTest, PuzzlePerfectClearShowsTheCardOnceRaisesTheStageAndEndsTheGame) {
  ASSERT_NE(start(3), nullptr);  // stage 0: 12 cells, 2 types
  fill({"aab", "bba"});
  // The counters are set after the start and before the move, so the bonuses work on known
  // numbers.
  level->get_calculator().score = 1000;
  level->get_calculator().swapped = 3;
  // Swapping the b at the end of the bottom row with the a above it turns "aab" and "bba" into
  // "aaa" and "bbb", which empties the board in one move.
  swap(0, 2, 1, 2);  // both rows become lines; the fourth swap
  settle();
  EXPECT_TRUE(level->is_game_ended());
  EXPECT_EQ(level->get_calculator().swapped, 4);
  // 1000 + 6^3 for the six blocks, then 12 x 1216 / 4, no swaps bonus and 1216 x 2 x 0.15.
  EXPECT_EQ(level->get_calculator().score, 1216u + 3648u + 0u + 364u);
  EXPECT_EQ(UserManager::get_mode_difficulty(3), 1);
  EXPECT_FALSE(SaveManager::file_exists());
  EXPECT_NE(card_text().find("\nPerfect Score!\n\nIncreasing stage :)"), std::string::npos);
  level->game_over(2.5f);  // a second end changes nothing
  EXPECT_EQ(UserManager::get_mode_difficulty(3), 1);
  // The result follows after the card has been up for score_card_seconds, so the wait covers that
  // time and a margin.
  wait(LevelAdvanceable::score_card_seconds + 3.0f);
  ASSERT_EQ(game_overs.size(), 1u);
  EXPECT_EQ(game_overs[0].mode, 3);
  EXPECT_EQ(game_overs[0].score.score, level->get_calculator().score);
}

TEST_F(StagedModesTest, PuzzleCardOfTheWorkedExample) {
  ASSERT_NE(start(3), nullptr);
  // An empty board counts as a perfect clear even though no move was made, so game_over alone is
  // enough to get the card.
  fill({});
  level->get_calculator().score = 1000;
  level->get_calculator().swapped = 4;
  level->game_over(2.5f);
  EXPECT_EQ(card_text(),
            "Remaining Blocks Bonus: 3,000\nTotal Swaps Bonus: 0\nNumber of types Bonus: 300"
            "\nPerfect Score!\n\nIncreasing stage :)");
  // The card's three bonuses are also added to the score: 1000 + 3000 + 0 + 300.
  EXPECT_EQ(level->get_calculator().score, 4300u);
  EXPECT_FALSE(unlocked("OffByOne"));
}

// One block left makes the first bonus 11 x 1000 / 4, or 2750. No swaps were used, so that bonus
// is the full 4 x 1000 x 0.15. The perfect lines are missing from the card and the stored stage
// stays at 0.
TEST_F(StagedModesTest, PuzzleCardOneBlockShortOfPerfectUnlocksOffByOne) {
  ASSERT_NE(start(3), nullptr);
  fill({"a"});
  level->get_calculator().score = 1000;
  level->get_calculator().swapped = 0;
  level->game_over(2.5f);
  EXPECT_EQ(card_text(),
            "Remaining Blocks Bonus: 2,750\nTotal Swaps Bonus: 600\nNumber of types Bonus: 300");
  EXPECT_TRUE(unlocked("OffByOne"));
  EXPECT_EQ(UserManager::get_mode_difficulty(3), 0);
}

TEST_F(StagedModesTest, ComboPercentagesAndCardTexts) {
  // The arguments are the cells of the board and the blocks left. The percentage is cut, not
  // rounded: 11 of 15 is 73.3 and gives 73.
  EXPECT_EQ(LevelCombo::cleared_percentage(15, 3), 80);
  EXPECT_EQ(LevelCombo::cleared_percentage(15, 4), 73);
  EXPECT_EQ(LevelCombo::cleared_percentage(20, 5), 75);
  EXPECT_EQ(LevelCombo::cleared_percentage(20, 6), 70);
  EXPECT_EQ(LevelCombo::card_text(15000, 450, 15, 3),
            "Time taken bonus: 15,000\nNumber of types bonus: 450\n\nCleared: 80% blocks (12/15)"
            "\n\nCleared more than 75% blocks!\n\nIncreasing stage :)");
  EXPECT_EQ(LevelCombo::card_text(0, 0, 15, 4),
            "Time taken bonus: 0\nNumber of types bonus: 0\n\nCleared: 73% blocks (11/15)");
  // Exactly 75 % is enough for the higher stage and for the line about more than 75 %, so the
  // comparison includes the limit.
  EXPECT_EQ(LevelCombo::card_text(1, 2, 20, 5),
            "Time taken bonus: 1\nNumber of types bonus: 2\n\nCleared: 75% blocks (15/20)"
            "\n\nCleared more than 75% blocks!\n\nIncreasing stage :)");
  EXPECT_EQ(LevelCombo::card_text(1, 2, 20, 6),
            "Time taken bonus: 1\nNumber of types bonus: 2\n\nCleared: 70% blocks (14/20)");
  // Single precision where the formula says so: 1000 x 100 s taken x 0.15.
  EXPECT_EQ(LevelCombo::time_bonus(1000, 200.0f), 15000u);
  EXPECT_EQ(LevelCombo::time_bonus(0, 0.0f), 0u);
  // 16777217 is 2^24 + 1, which a float cannot hold; it becomes 16777216. With one second taken,
  // the expected value is that number times 0.15.
  EXPECT_EQ(LevelCombo::time_bonus(16777217, 299.0f),
            static_cast<uint64_t>(static_cast<float>(16777216.0f * 0.15)));
  // The product is far past 64 bits and has to stop at the largest value.
  EXPECT_EQ(LevelCombo::time_bonus(std::numeric_limits<uint64_t>::max(), 0.0f),
            std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(LevelCombo::types_bonus(1000, 3), 450u);
}

// Blocks left on a 4 x 5 board after the game: 5 is 75 % cleared, 6 only 70 %.
struct ComboCleared {
  // cells is the size of the board, left the blocks still on it and advances whether the stored
  // stage should rise.
  int stage, cells, left;
  bool advances;
};

class ComboClearedTest : public StagedModesTest,
                         public ::testing::WithParamInterface<ComboCleared> {};

// Each case ends a game with a prepared board and clock, so that the share of cleared blocks is
// all that decides about the stage.
TEST_P(ComboClearedTest, ComboRaisesTheStageFrom75PercentAndCountsTheBonusOnTheScore) {
  const ComboCleared c = GetParam();
  UserManager::set_mode_difficulty(4, c.stage);  // 3 x 5 at stage 0, 4 x 5 at stage 1
  ASSERT_NE(start(4), nullptr);
  ASSERT_EQ(level->get_field()->rows * level->get_field()->columns, c.cells);
  // `left` blocks from the bottom up, three types in turn, no line among them.
  const int width = level->get_field()->columns;
  std::vector<std::string> rows;
  for (int i = 0; i < c.left; ++i) {
    if (i % width == 0) rows.emplace_back();
    // The letter follows row plus column, so neighbours differ and no move or line is set off.
    // Four blocks on a width of 3 give "abc" and "b"; six on a width of 4 give "abca" and "bc".
    rows.back() += static_cast<char>('a' + (i / width + i % width) % 3);
  }
  fill(rows);
  level->get_calculator().score = 1000;
  // 200 of 300 seconds left means 100 taken, which makes the time bonus 1000 x 100 x 0.15. Both
  // stages have three types, hence the same 450 in each case.
  level->get_header()->set_time(200.0f);
  level->game_over(2.5f);
  // The stage is stored when the game ends, before the card's waiting time has passed.
  EXPECT_EQ(UserManager::get_mode_difficulty(4), c.advances ? c.stage + 1 : c.stage);
  EXPECT_EQ(level->get_calculator().score, 1000u + 15000u + 450u);
  EXPECT_EQ(card_text(), LevelCombo::card_text(15000, 450, c.cells, c.left));
  EXPECT_EQ(card_text().find("Increasing stage") != std::string::npos, c.advances);
  // This achievement needs an empty board; reaching the 75 % is not enough for it.
  EXPECT_FALSE(unlocked("OffByNone"));
  wait(LevelAdvanceable::score_card_seconds + 3.0f);
  ASSERT_EQ(game_overs.size(), 1u);
  EXPECT_EQ(game_overs[0].score.score, 16450u);
}

// 12 of 15 cleared is 80 %, 11 is 73 %; 15 of 20 is exactly 75 %, 14 is 70 %.
INSTANTIATE_TEST_SUITE_P(Shares, ComboClearedTest,
                         ::testing::Values(ComboCleared{0, 15, 3, true},
                                           ComboCleared{0, 15, 4, false},
                                           ComboCleared{1, 20, 5, true},
                                           ComboCleared{1, 20, 6, false}),
                         [](const ::testing::TestParamInfo<ComboCleared>& info) {
                           return std::to_string(info.param.cells - info.param.left) + "Of" +
                                  std::to_string(info.param.cells);
                         });

TEST_F(StagedModesTest, ComboSwapsAnyTwoCellsAndTheFirstDestroyingMoveEndsIt) {
  ASSERT_NE(start(4), nullptr);  // 3 x 5
  EXPECT_EQ(level->get_field()->swapping_mode, SwappingMode::COMPLETELY_FREE);
  ASSERT_NE(level->get_header()->get_timer_bar(), nullptr);
  EXPECT_FLOAT_EQ(level->get_header()->get_timer_bar()->get_allowed_time(), 300.0f);
  fill({"abc", "bca", "cab", "abc", "bcb"});
  // Trades the a in the bottom left corner for the b in the top right one. A move without a line
  // does not use up the game's one destroying move.
  swap(0, 0, 4, 2);  // far apart; no line
  settle();
  EXPECT_FALSE(level->is_game_ended());
  // board() lists the top row first, so index 4 of five rows is the bottom row.
  EXPECT_EQ(board()[4], "bbc");
  // The c of "bbc" changes places with the b two rows above, which gives "bbb". The three blocks
  // go, 12 of 15 stay and the game ends at 20 %.
  swap(0, 2, 2, 2);  // a bottom row of three b
  settle();
  EXPECT_TRUE(level->is_game_ended());
  EXPECT_EQ(dynamic_cast<LevelTopless*>(level.get())->remaining_blocks(), 12);
  EXPECT_NE(card_text().find("Cleared: 20% blocks (3/15)"), std::string::npos);
  wait(LevelAdvanceable::score_card_seconds + 3.0f);
  EXPECT_EQ(game_overs.size(), 1u);
}

TEST_F(StagedModesTest, ComboClockRunningOutEndsWithTheCardOnce) {
  ASSERT_NE(start(4), nullptr);
  // One second more than the clock holds, and no move is made: the time limit ends the game even
  // on an untouched board, with 0 % on the card.
  wait(301.0f);
  EXPECT_TRUE(level->is_game_ended());
  EXPECT_NE(card_text().find("Cleared: 0% blocks (0/15)"), std::string::npos);
  level->resume_play();  // the other way a game ends adds nothing
  wait(LevelAdvanceable::score_card_seconds + 3.0f);
  EXPECT_EQ(game_overs.size(), 1u);
}

TEST_F(StagedModesTest, ComboFullClearUnlocksOffByNone) {
  ASSERT_NE(start(4), nullptr);
  // The share is worked out from the blocks left, so clearing these six from an otherwise empty
  // board of 15 cells counts as everything cleared.
  fill({"aab", "bba"});
  swap(0, 2, 1, 2);
  settle();
  EXPECT_TRUE(level->is_game_ended());
  EXPECT_TRUE(unlocked("OffByNone"));
  EXPECT_EQ(UserManager::get_mode_difficulty(4), 1);
}

// Hardcore climbs within one running level: a perfect clear replaces the board with the next
// stage's larger one, and the game ends at the first clear that is not perfect.
TEST_F(StagedModesTest, PuzzleHardcoreClimbsTwoStagesInPlaceSavesEachAndEndsWithTheStage) {
  ASSERT_NE(start(9), nullptr);
  // The header has no score here because the stage reached is the result.
  EXPECT_FALSE(level->get_header()->module_enabled(Header::SCORE));
  for (int stage = 1; stage <= 2; ++stage) {
    // The old field is gone after an advance, so the helpers and checks ask the level for its
    // field again in each round.
    fill({"aab", "bba"});
    swap(0, 2, 1, 2);
    settle();
    EXPECT_FALSE(level->is_game_ended());
    EXPECT_EQ(level->get_data().stage, stage);
    EXPECT_EQ(level->get_field()->columns, stage == 1 ? 4 : 5);
    EXPECT_EQ(level->get_field()->rows, stage == 1 ? 6 : 7);
    // The new stage's board is on disk, so closing the game now resumes this stage.
    const SaveGame saved = SaveManager::load();
    EXPECT_EQ(saved.data.level_data.stage, stage);
    EXPECT_EQ(saved.field.columns, level->get_field()->columns);
    // The score card belongs to the end of a game; climbing a stage must not show one.
    EXPECT_EQ(card(), nullptr);
  }
  // Exactly one board and one clipping window are left on the level.
  int clips = 0;
  for (engine::Node* child : level->getChildren()) {
    clips += dynamic_cast<engine::ClippingRectangleNode*>(child) ? 1 : 0;
  }
  EXPECT_EQ(clips, 1);
  EXPECT_EQ(UserManager::get_mode_difficulty(9), 0);  // hardcore stages are not stored
  // After the swap the rows are "aaac" and "bbb". Both lines go and the single c remains, which
  // has no moves and ends the game.
  fill({"aabc", "bba"});  // c is left over: not perfect
  swap(0, 2, 1, 2);
  settle();
  wait(3.0f);
  EXPECT_TRUE(level->is_game_ended());
  EXPECT_FALSE(SaveManager::file_exists());
  ASSERT_EQ(game_overs.size(), 1u);
  // The two stages climbed are the score handed on, not the points of the lines.
  EXPECT_EQ(game_overs[0].score.score, 2u);
}

TEST_F(StagedModesTest, ComboHardcoreAdvancesAt75PercentThenEndsBelowWithTheStageAsScore) {
  ASSERT_NE(start(10), nullptr);
  EXPECT_EQ(level->get_header()->get_timer_bar(), nullptr);
  // Swapping the first two blocks gives "baaa". Three a go and one b stays on 20 cells, so 95 %
  // are cleared and the stage rises.
  fill({"abaa"});
  swap(0, 0, 0, 1);
  settle();
  EXPECT_EQ(level->get_data().stage, 1);
  EXPECT_FALSE(level->is_game_ended());
  // Both marks of the finished stage have to be taken back, or the next stage would count as
  // already decided before its own destroying move.
  EXPECT_FALSE(staged()->get_advance_flag());
  EXPECT_FALSE(dynamic_cast<LevelCombo*>(level.get())->destroying_move_made());
  // The same line on a full 4 x 6 board clears 3 of 24 blocks, or 12 %, so this move ends the game
  // with stage 1 as its score.
  fill({"abaa", "bcbc", "cbcb", "bcbc", "cbcb", "bcbc"});
  swap(0, 0, 0, 1);
  settle();
  wait(3.0f);
  EXPECT_TRUE(level->is_game_ended());
  ASSERT_EQ(game_overs.size(), 1u);
  EXPECT_EQ(game_overs[0].mode, 10);
  EXPECT_EQ(game_overs[0].score.score, 1u);
}

// from is the stage the game stands at before the single advance, so the achievement depends on
// reaching from + 1.
struct HardcoreStage {
  int mode;
  const char* achievement;
  int from;
  bool unlocks;
};

// Read by the test's name in listings, instead of the case's raw bytes.
void PrintTo(const HardcoreStage& c, std::ostream* os) {
  *os << "mode " << c.mode << " from stage " << c.from;
}

class HardcoreStageTest : public StagedModesTest,
                          public ::testing::WithParamInterface<HardcoreStage> {};

TEST_P(HardcoreStageTest, HardcoreReachingStage7UnlocksMegamindAndCombo7) {
  const HardcoreStage c = GetParam();
  ASSERT_NE(start(c.mode), nullptr);
  // Writing the stage directly spares playing six boards; the advance is then called without a
  // move. Reaching 6 must leave the achievement locked and reaching 7 must unlock it.
  level->get_data().stage = c.from;
  staged()->advance_without_game_over();
  EXPECT_EQ(level->get_data().stage, c.from + 1);
  EXPECT_EQ(unlocked(c.achievement), c.unlocks);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HardcoreStageTest,
    ::testing::Values(HardcoreStage{9, "Megamind", 5, false}, HardcoreStage{9, "Megamind", 6, true},
                      HardcoreStage{10, "Combo7", 5, false}, HardcoreStage{10, "Combo7", 6, true}),
    [](const ::testing::TestParamInfo<HardcoreStage>& info) {
      return "Mode" + std::to_string(info.param.mode) + "From" + std::to_string(info.param.from);
    });

// A restored game takes its stage and size from the save and not from the stored difficulty, which
// may have changed since.
TEST_F(StagedModesTest, RestoredStagedGamesKeepTheirSizeStageAndBoard) {
  for (int mode : {3, 4}) {
    UserManager::set_mode_difficulty(mode, 5);
    ASSERT_NE(start(mode), nullptr);
    fill({"abcd", "bcda", "cdab"});
    level->get_calculator().score = 4321;
    swap(2, 0, 2, 1);  // no line: the move is saved
    settle();
    const std::vector<std::string> before = board();
    // Both are copies, since restore puts another level in place of the one they came from.
    const LevelData data = level->get_data();
    UserManager::set_mode_difficulty(mode, 0);  // the next new game would be smaller
    ASSERT_NE(restore(), nullptr) << mode;
    EXPECT_EQ(level->get_data().stage, 5);
    EXPECT_EQ(level->get_data().width, data.width);
    EXPECT_EQ(level->get_data().height, data.height);
    EXPECT_EQ(board(), before);
    // The header shows the restored game before any move.
    EXPECT_EQ(level->get_header()->get_score_label()->getString(), "Score: 4,321");
    EXPECT_EQ(level->get_header()->get_stage_label()->getString(), "Stage: 5");
    // Loading leaves the save on disk, so closing the program again loses nothing. It is deleted
    // by hand here before the next mode starts.
    EXPECT_TRUE(SaveManager::file_exists());
    SaveManager::delete_save();
  }
}

TEST_F(StagedModesTest, RestoredComboClockStaysWithin0And300Seconds) {
  ASSERT_NE(start(4), nullptr);
  SaveGame game = LevelSaveManager::make_save(*level);
  // The stored time is brought into the clock's range: 5000 becomes 300, -7 becomes 0 and 120
  // stays as it is.
  for (auto [stored, shown] : {std::pair{5000.0f, 300.0f}, std::pair{-7.0f, 0.0f},
                               std::pair{120.0f, 120.0f}}) {
    game.data.level_data.time_left = stored;
    ASSERT_TRUE(SaveManager::save(game));
    ASSERT_NE(restore(), nullptr);
    // restore runs a frame, in which the clock may already tick. The time may therefore be
    // slightly under the expected value but not above it.
    EXPECT_LE(level->get_header()->get_time(), shown) << stored;
    EXPECT_GE(level->get_header()->get_time(), shown - 0.1f) << stored;
  }
}

TEST_F(StagedModesTest, RestartSwipeOnlyAboveTheBoardLeftwardAndNotInADemo) {
  UserManager::set_mode_difficulty(3, 2);
  ASSERT_NE(start(3), nullptr);
  fill({"abab", "baba"});
  swap(1, 0, 1, 1);  // a saved move
  settle();
  ASSERT_TRUE(SaveManager::file_exists());
  // A point just above the board's upper edge, where the swipe is accepted, and below it one at
  // mid height of the board, where it is not.
  const float top = level->get_field()->getBoundingBox().getMaxY() + 20.0f;
  const float board_y = level->get_field()->getBoundingBox().getMidY();
  Level* first = level.get();
  // Each of these three swipes breaks one condition and keeps the others. A leftward travel of 200
  // is still too short, while the 230 used further down is enough.
  touch(engine::Vec2(420, top), engine::Vec2(180, board_y));  // ends on the board
  touch(engine::Vec2(100, top), engine::Vec2(420, top));      // rightward
  touch(engine::Vec2(420, top), engine::Vec2(220, top));      // not half the width
  step(2);
  EXPECT_EQ(SceneManager::get_running_level(), first);
  EXPECT_TRUE(SaveManager::file_exists());
  // The changed stored stage marks the new game: it must come up at stage 4, not at the old game's
  // stage 2.
  UserManager::set_mode_difficulty(3, 4);
  touch(engine::Vec2(420, top), engine::Vec2(190, top));
  EXPECT_FALSE(SaveManager::file_exists());  // gone before the new game
  step(2);
  Level* fresh = SceneManager::get_running_level();
  ASSERT_NE(fresh, nullptr);
  // The fixture's level still holds the first game at this point, so its address cannot have been
  // reused and the comparison of pointers is reliable.
  EXPECT_NE(fresh, first);
  EXPECT_EQ(fresh->get_data().mode, 3);
  EXPECT_EQ(fresh->get_data().stage, 4);
  EXPECT_FALSE(SaveManager::file_exists());  // the abandoned game did not save on leaving
  level = fresh;
  level->enable_demo();
  // The same swipe that restarted the game before has to be ignored once the level is a demo.
  touch(engine::Vec2(420, top), engine::Vec2(190, top));
  step(2);
  EXPECT_EQ(SceneManager::get_running_level(), fresh);
}

// A demo plays on top of a saved game of another mode. Ending it must neither delete that save nor
// raise a stored stage, though both happen when a real staged game ends.
TEST_F(StagedModesTest, DemoEndingNeverTouchesThePlayersSavedGame) {
  ASSERT_NE(start(1), nullptr);
  swap(0, 0, 0, 1);
  settle();
  ASSERT_TRUE(SaveManager::file_exists());
  for (int mode : {3, 9}) {
    ASSERT_TRUE(SceneManager::mode_demo(mode));
    step(2);
    Level* demo = SceneManager::get_running_level();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->get_demo_seconds(), 20);
    EXPECT_EQ(demo->get_demo_swaps(), 3);
    demo->game_over(2.5f);
    // Longer than the demo's 20 seconds, so the end by time has passed as well before the save is
    // checked.
    wait(25.0f);
    EXPECT_TRUE(SaveManager::file_exists()) << mode;
    EXPECT_EQ(UserManager::get_mode_difficulty(mode), 0);
  }
}

}  // namespace
