#include <cmath>
#include <random>

#include "board/block.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "level/congratulate_label.h"
#include "level/header.h"
#include "level_fixture.h"
#include "persistence/save_manager.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"
#include "ui_kit/label_animated.h"

namespace {

using MoveCycleTest = LevelFixture;

// Row 0 "aabaad" with an 'a' above the 'b': the swap makes a line of five. The fall then lines
// up "ddd" on the bottom row, and the next fall "ccc": two cascades.
const std::vector<std::string> kFiveAndTwoCascades = {
    "ghehef", "fgfgfg", "efefef", "hehehe", "ghghgh", "fgfgfh", "gegcce", "fhaddc", "aabaad"};

TEST_F(MoveCycleTest, SwapWithoutALineStillCostsASwapEndsTheMoveAndSaves) {
  ASSERT_NE(start(), nullptr);
  set_board({});
  const auto before = board();
  swap(0, 0, 0, 1);
  EXPECT_FALSE(level->is_input_enabled());
  settle();
  EXPECT_EQ(level->get_calculator().swaps_left, 9);
  EXPECT_EQ(level->get_calculator().swapped, 1);
  EXPECT_EQ(level->get_data().swaps, 9);
  EXPECT_TRUE(level->is_input_enabled());
  EXPECT_FALSE(level->is_game_ended());
  EXPECT_NE(board(), before);
  EXPECT_EQ(board()[8].substr(0, 2), before[8].substr(1, 1) + before[8].substr(0, 1));
  EXPECT_TRUE(SaveManager::file_exists());
}

TEST_F(MoveCycleTest, LineOfFiveWithTwoCascadesScoresEveryStepButPaysOneComboOnce) {
  ASSERT_NE(start(), nullptr);
  set_board(kFiveAndTwoCascades);
  level->get_field()->generator = RandomGenerator(RandomGenerator::FIXED);
  swap(0, 2, 1, 2);
  settle();
  const ScoreCalculator& calculator = level->get_calculator();
  EXPECT_EQ(calculator.destroyed, 5 + 3 + 3);
  EXPECT_GT(calculator.score, 0u);
  // A level-1 combo pays 3 swaps; the cascades, being small, pay nothing on their own.
  EXPECT_EQ(calculator.swaps_left, 10 - 1 + Turn::combos[1].swaps);
  ASSERT_NE(level->get_congratulate_label(), nullptr);
  EXPECT_EQ(level->get_congratulate_label()->get_label()->getString(), "GOOD");
  EXPECT_TRUE(level->is_input_enabled());
}

TEST_F(MoveCycleTest, CascadesAreNeverRewardedEvenWhenLarge) {
  ASSERT_NE(start(), nullptr);
  set_board(kFiveAndTwoCascades);
  level->get_calculator().swaps_left = 5;
  level->get_calculator().previous_swaps = 5;
  // Replaying the first step's reward in a cascade would pay a second time.
  swap(0, 2, 1, 2);
  settle();
  EXPECT_EQ(level->get_calculator().swaps_left, 5 - 1 + Turn::combos[1].swaps);
}

TEST_F(MoveCycleTest, ColourClearSelectedThenCancelledAndTapsOnPlainBlocksChangeNothing) {
  ASSERT_NE(start(), nullptr);
  std::vector<std::string> rows(9, "efefef");
  for (int r = 0; r < 9; r += 2) rows[r] = "ghghgh";
  rows[8] = "3hghg1";
  set_board(rows);
  const auto before = board();
  tap(0, 3);  // a plain block
  tap(0, 0);  // selects the colour clear
  EXPECT_TRUE(level->is_input_enabled());
  EXPECT_TRUE(level->is_move_finished());
  tap(0, 5);  // another special: the selection is cancelled
  step(60);
  EXPECT_EQ(board(), before);
  EXPECT_EQ(level->get_calculator().swaps_left, 10);
  EXPECT_EQ(level->get_calculator().swapped, 0);
  EXPECT_TRUE(level->is_input_enabled());
  EXPECT_FALSE(SaveManager::file_exists());  // no move ended
}

TEST_F(MoveCycleTest, ColourClearOfAColourWithOneBlockRemovesTwoAndUnlocksColorblind) {
  ASSERT_NE(start(), nullptr);
  std::vector<std::string> rows(9, "efefef");
  for (int r = 0; r < 9; r += 2) rows[r] = "ghghgh";
  rows[8] = "3aghgh";
  set_board(rows);
  tap(0, 0);
  tap(0, 1);
  EXPECT_FALSE(level->is_input_enabled());
  settle();
  EXPECT_TRUE(unlocked("Colorblind"));
  EXPECT_EQ(level->get_calculator().destroyed, 2);
  EXPECT_EQ(level->get_calculator().swaps_left, 10);
}

TEST_F(MoveCycleTest, RowClearTakesItsOwnRowWithBlocksFlyingApart) {
  ASSERT_NE(start(), nullptr);
  std::vector<std::string> rows(9, "efefef");
  for (int r = 0; r < 9; r += 2) rows[r] = "ghghgh";
  rows[8] = "gh1hg5";
  set_board(rows);
  PlayingField* field = level->get_field();
  std::vector<float> start_x;
  for (Block* block : field->items[0]) start_x.push_back(block->getPositionX());
  Block* tapped = field->items[0][2];
  tap(0, 2);
  step(3);
  for (int c = 0; c < 6; ++c) {
    Block* block = field->items[0][c];
    if (c < 2) {
      EXPECT_LT(block->getPositionX(), start_x[c]) << c;
    }
    if (c > 2) {
      EXPECT_GT(block->getPositionX(), start_x[c]) << c;
    }
  }
  EXPECT_FLOAT_EQ(tapped->getPositionX(), start_x[2]);  // the special only fades
  settle();
  EXPECT_EQ(level->get_calculator().destroyed, 6);
  EXPECT_EQ(level->get_calculator().swaps_left, 10);  // a tap costs no swap
  EXPECT_TRUE(unlocked("Careless"));                  // the bonus block went with the row
  EXPECT_TRUE(level->is_input_enabled());
}

TEST_F(MoveCycleTest, BonusBlockCashedByItsOwnTapPaysCoinsAndIsNotCareless) {
  ASSERT_NE(start(), nullptr);
  std::vector<std::string> rows(9, "efefef");
  for (int r = 0; r < 9; r += 2) rows[r] = "ghghgh";
  rows[8] = "ghghg5";
  set_board(rows);
  const int coins = StoreManager::get_instance()->get_currency();
  tap(0, 5);
  settle();
  EXPECT_EQ(StoreManager::get_instance()->get_currency(), coins + 250);
  EXPECT_FALSE(unlocked("Careless"));
}

TEST_F(MoveCycleTest, TouchesDuringAMoveStartNothing) {
  ASSERT_NE(start(), nullptr);
  set_board(kFiveAndTwoCascades);
  swap(0, 2, 1, 2);
  ASSERT_FALSE(level->is_input_enabled());
  swap(5, 0, 5, 1);  // ignored: the move is playing out
  tap(4, 4);
  // A touch that began during the move and ends after it is not a new move either.
  dispatcher().dispatchTouch(engine::TouchPhase::Began, cell(6, 0));
  settle();
  ASSERT_TRUE(level->is_input_enabled());
  dispatcher().dispatchTouch(engine::TouchPhase::Ended, cell(6, 1));
  step(2);
  EXPECT_TRUE(level->is_move_finished());
  EXPECT_EQ(level->get_calculator().swapped, 1);
}

TEST_F(MoveCycleTest, BlockicideForFiftyBlocksInTheSwapsOwnStep) {
  LevelData data;
  data.width = 52;
  data.height = 3;
  ASSERT_NE(start(Rules::free, data), nullptr);
  std::string bottom = std::string(25, 'a') + "b" + std::string(26, 'a');
  std::string middle;
  for (int c = 0; c < 52; ++c) middle += c == 25 ? 'a' : char('e' + (1 + 2 * c) % 4);
  std::string top;
  for (int c = 0; c < 52; ++c) top += char('e' + (2 + 2 * c) % 4);
  set_board({top, middle, bottom});
  swap(0, 25, 1, 25);
  settle();
  EXPECT_TRUE(unlocked("Blockicide"));
  EXPECT_EQ(level->get_calculator().swaps_left, UserManager::get_starting_swaps());
}

TEST_F(MoveCycleTest, GameOverFadesTheBoardAndHandsTheScoreOnOnce) {
  std::vector<std::pair<int, Score>> results;
  LevelHooks::game_over = [&](int mode, const Score& score) { results.emplace_back(mode, score); };
  ASSERT_NE(start(), nullptr);
  set_board({});
  level->get_calculator().swaps_left = 1;
  level->get_calculator().score = 777;
  swap(0, 0, 0, 1);
  settle();
  EXPECT_TRUE(level->is_game_ended());
  EXPECT_FALSE(level->is_input_enabled());
  wait(6);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].first, 1);
  EXPECT_EQ(results[0].second.score, 777u);
  EXPECT_EQ(results[0].second.swapped, 1);
  level->game_over(2.5f);  // asked again: the animation and hand-over run once
  wait(6);
  EXPECT_EQ(results.size(), 1u);
}

}  // namespace

namespace {

TEST_F(MoveCycleTest, CongratulationShowsTheWordWithOneMarkPerTierAndRestartsOnANewOne) {
  ASSERT_NE(start(Rules::free), nullptr);
  CongratulateLabel* congratulation = level->get_congratulate_label();
  ASSERT_NE(congratulation, nullptr);
  Turn turn;
  turn.combo = &Turn::combos[1];
  congratulation->update(turn, level->get_layer_centre(), level->get_layer_size(), 768);
  EXPECT_EQ(congratulation->get_label()->getString(), "GOOD");
  wait(0.5f);
  turn.combo = &Turn::combos[2];
  turn.special_tier = 4;  // a line of five column clears
  congratulation->update(turn, level->get_layer_centre(), level->get_layer_size(), 768);
  EXPECT_EQ(congratulation->get_label()->getString(), "GREAT!!!!");
  // Every letter starts its flight again, one animation each.
  for (int i = 0; i < congratulation->get_label()->numLetters(); ++i) {
    EXPECT_EQ(congratulation->get_label()->letter(i)->getNumberOfRunningActions(), 1u) << i;
  }
  wait(4);
  for (int i = 0; i < congratulation->get_label()->numLetters(); ++i) {
    EXPECT_EQ(congratulation->get_label()->letter(i)->getNumberOfRunningActions(), 0u) << i;
  }
}

}  // namespace

namespace {

TEST_F(MoveCycleTest, BlackHoleClearsTheBoardWhichRefillsBeforeThePlayerMovesAgain) {
  ASSERT_NE(start(Rules::free), nullptr);
  std::vector<std::string> rows(9, "efefef");
  for (int r = 0; r < 9; r += 2) rows[r] = "ghghgh";
  rows[4] = "ghg4gh";
  set_board(rows);
  tap(4, 3);
  EXPECT_FALSE(level->is_input_enabled());
  EXPECT_EQ(UserManager::get_blackhole_count(), 1);
  settle();
  EXPECT_GE(level->get_calculator().destroyed, 54);
  EXPECT_EQ(level->get_calculator().swaps_left, UserManager::get_starting_swaps());
  for (const std::string& row : board()) EXPECT_EQ(row.find('.'), std::string::npos) << row;
  EXPECT_TRUE(level->is_input_enabled());
}

}  // namespace

namespace {

// Whole moves played through the real level, touch by touch: swaps, special blocks fired as a
// player would, and the level's own chain of check, fade, fall and refill steps between them.
class ManyMovesTest : public LevelFixture {
 protected:
  // Fires the first special block found, as a player would; false when there is none to fire.
  bool fire_a_special() {
    PlayingField* field = level->get_field();
    for (int r = 0; r < field->rows; ++r) {
      for (int c = 0; c < field->columns; ++c) {
        if (!field->items[r][c]->is_special()) continue;
        const bool colour_clear = field->items[r][c]->type == '3';
        tap(r, c);
        if (colour_clear) {
          // Pick the colour of a plain neighbour.
          const int other = c + 1 < field->columns ? c + 1 : c - 1;
          if (other < 0 || field->items[r][other]->is_special()) return false;
          tap(r, other);
        }
        return !level->is_move_finished();
      }
    }
    return false;
  }

  // Every block on its cell at its full size, the visible rows shown, the reservoir hidden.
  void expect_settled_board() {
    const PlayingField* field = level->get_field();
    ASSERT_EQ(field->getChildrenCount(),
              static_cast<size_t>(field->total_rows * field->columns + 1));
    const float side = Block::spriteDimension;
    for (int r = 0; r < field->total_rows; ++r) {
      for (int c = 0; c < field->columns; ++c) {
        const Block* block = field->items[r][c];
        ASSERT_TRUE(block->is_active()) << r << ", " << c;
        ASSERT_NE(block->type, 0) << r << ", " << c;
        ASSERT_NEAR(block->getPositionX(), (c + 0.5f) * side, 1e-3f) << r << ", " << c;
        ASSERT_NEAR(block->getPositionY(), (r + 0.5f) * side, 1e-3f) << r << ", " << c;
        ASSERT_FLOAT_EQ(block->getScale(), side * Block::cellShare / block->getContentSize().width)
            << r << ", " << c;
        ASSERT_FLOAT_EQ(std::fmod(block->getRotation(), 360.0f), 0.0f) << r << ", " << c;
        ASSERT_EQ(block->getOpacity(), r < field->rows ? 255 : 0) << r << ", " << c;
        ASSERT_EQ(block->getNumberOfRunningActions(), 0u) << r << ", " << c;
      }
    }
  }
};

TEST_F(ManyMovesTest, ManyMovesLeaveEveryBlockWhereItBelongs) {
  ASSERT_NE(start(Rules::free), nullptr);
  level->get_field()->generator = RandomGenerator(RandomGenerator::FIXED);
  std::mt19937 random(7);
  int swaps = 0;
  int specials = 0;
  for (int move = 0; move < 60; ++move) {
    if (fire_a_special()) {
      ++specials;
    } else {
      const int row = static_cast<int>(random() % 9);
      const int column = static_cast<int>(random() % 5);
      swap(row, column, row, column + 1);
      if (level->is_move_finished()) continue;  // the board refused the swap
      ++swaps;
    }
    settle();
    ASSERT_TRUE(level->is_move_finished());
    EXPECT_EQ(level->get_field()->check(), 0);
    expect_settled_board();
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(swaps, 20);
  EXPECT_GT(specials, 0);
  // Twenty moves' worth of lines and more went through the level's steps.
  EXPECT_GT(level->get_calculator().destroyed, 20 * 3);
}

}  // namespace
