#include "board_fixture.h"
#include "engine/director/director.h"

namespace {

// The board of these cases, top row first: a row clear at (1,2), a column clear at (0,4), a
// colour clear at (2,0), a black hole at (3,3) and a bonus block at (0,0).
const std::vector<std::string> kBoard = {"abc4a", "3bcab", "ab1ba", "5dab2"};

class SpecialsTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    make(kBoard);
    coins = 0;
    black_holes = 0;
    BoardServices::get().add_currency = [this](int n) { coins += n; };
    BoardServices::get().count_black_hole = [this] { ++black_holes; };
  }

  // A tap on a cell, as the level hands it to the board.
  float tap(int row, int column) {
    field->process_touch_begin(cell_centre(row, column));
    field->process_touch_end(cell_centre(row, column));
    return field->apply_special();
  }

  int consumed() { return field->check_for_special_removals(); }

  int coins = 0;
  int black_holes = 0;
};

TEST_F(SpecialsTest, RowClearTakesItsWholeRowFlyingAwayFromIt) {
  Block* left = field->items[1][0];
  Block* right = field->items[1][4];
  Block* self = field->items[1][2];
  const float window = engine::Director::getInstance()->getWinSize().width;
  EXPECT_FLOAT_EQ(tap(1, 2), 0.2f);
  EXPECT_EQ(sounds, std::vector<std::string>{"rowDestroy"});
  step(6);
  EXPECT_LT(left->getPositionX(), 50.0f - window * 0.2f);
  EXPECT_GT(right->getPositionX(), 450.0f + window * 0.2f);
  EXPECT_FLOAT_EQ(self->getPositionX(), 250.0f);
  wait(0.2f);
  for (int c = 0; c < 5; ++c) {
    Block* block = field->items[1][c];
    EXPECT_EQ(block->type, 0);
    EXPECT_EQ(block->getOpacity(), 0);
    EXPECT_FLOAT_EQ(block->getPositionX(), (c + 0.5f) * 100.0f);  // back on its cell
  }
  EXPECT_EQ(consumed(), 5);
  EXPECT_EQ(field->remove_blocks(0.3f), 5);
}

TEST_F(SpecialsTest, ColumnClearTakesTheVisibleColumn) {
  EXPECT_FLOAT_EQ(tap(0, 4), 0.3f);
  EXPECT_EQ(sounds, std::vector<std::string>{"colDestroy"});
  wait(0.3f);
  for (int r = 0; r < 4; ++r)
    EXPECT_FLOAT_EQ(field->items[r][4]->getPositionY(), (r + 0.5f) * 100.0f);
  EXPECT_EQ(consumed(), 4);
  EXPECT_EQ(this->reservoir()[3][4], field->items[4][4]->type);  // the reservoir stays
}

TEST_F(SpecialsTest, ColourClearSelectsThenTakesEveryBlockOfTheChosenColour) {
  Block* selected = field->items[2][0];
  EXPECT_FLOAT_EQ(tap(2, 0), 0.0f);  // selected: nothing starts yet
  EXPECT_EQ(selected->getNumberOfRunningActions(), 2u);
  EXPECT_FLOAT_EQ(tap(3, 0), 0.8f);  // an 'a'
  EXPECT_EQ(sounds, (std::vector<std::string>{"clrDestroy_select", "clrDestroy"}));
  wait(0.8f);
  EXPECT_EQ(board(), (std::vector<std::string>{".bc4.", ".bc.b", ".b1b.", "5d.b2"}));
  EXPECT_EQ(consumed(), 7);  // six 'a' and the colour clear
  EXPECT_EQ(selected->getOpacity(), 0);
  EXPECT_TRUE(achievements.empty());
}

TEST_F(SpecialsTest, ColourClearOfALoneColourIsColorblind) {
  tap(2, 0);
  EXPECT_FLOAT_EQ(tap(0, 1), 0.8f);  // the only 'd'
  EXPECT_EQ(consumed(), 2);
  EXPECT_EQ(achievements, std::vector<std::string>{"Colorblind"});
}

TEST_F(SpecialsTest, ColourClearIsCancelledByATapOnASpecialBlock) {
  for (IndexPair second : {IndexPair{2, 0}, IndexPair{1, 2}, IndexPair{0, 0}}) {
    make(kBoard);
    sounds.clear();
    Block* selected = field->items[2][0];
    tap(2, 0);
    EXPECT_FLOAT_EQ(tap(second.row, second.column), 0.0f);
    EXPECT_EQ(sounds, (std::vector<std::string>{"clrDestroy_select", "clrDestroy_cancel"}));
    EXPECT_EQ(selected->getNumberOfRunningActions(), 0u);  // no more spinning
    EXPECT_FLOAT_EQ(selected->getRotation(), 0.0f);
    EXPECT_EQ(field->tapped, nullptr);
    EXPECT_EQ(consumed(), 0);
    EXPECT_EQ(board(), kBoard);
  }
}

TEST_F(SpecialsTest, BlackHoleConsumesTheWholeVisibleBoard) {
  EXPECT_FLOAT_EQ(tap(3, 3), 1.5f);
  EXPECT_EQ(sounds, std::vector<std::string>{"allDestroy"});
  EXPECT_EQ(black_holes, 1);
  wait(1.5f);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 5; ++c) {
      Block* block = field->items[r][c];
      EXPECT_EQ(block->getOpacity(), 0);
      EXPECT_FLOAT_EQ(block->getPositionX(), (c + 0.5f) * 100.0f);
      EXPECT_FLOAT_EQ(block->getPositionY(), (r + 0.5f) * 100.0f);
    }
  }
  EXPECT_EQ(consumed(), 20);
  EXPECT_EQ(achievements, std::vector<std::string>{"Careless"});  // the bonus block went too
}

TEST_F(SpecialsTest, BonusBlockPaysWhenTappedAndIsCarelessWhenLost) {
  EXPECT_FLOAT_EQ(tap(0, 0), 0.3f);
  EXPECT_EQ(coins, 250);
  EXPECT_EQ(sounds, std::vector<std::string>{"bonus"});
  EXPECT_EQ(consumed(), 1);
  EXPECT_TRUE(achievements.empty());

  // Lost to a row clear or a column clear.
  make({"abcab", "bcabc", "51bca"});
  tap(0, 1);
  EXPECT_EQ(achievements, std::vector<std::string>{"Careless"});
  make({"2bcab", "bcabc", "5abca"});
  tap(2, 0);
  EXPECT_EQ(achievements, (std::vector<std::string>{"Careless", "Careless"}));
  // Not to a colour clear.
  make({"3bcab", "bcabc", "5abca"});
  tap(2, 0);
  tap(1, 0);
  EXPECT_EQ(achievements, (std::vector<std::string>{"Careless", "Careless"}));
}

TEST_F(SpecialsTest, TappingAPlainBlockDoesNothing) {
  EXPECT_FLOAT_EQ(tap(0, 1), 0.0f);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(consumed(), 0);
}

}  // namespace

namespace {

// Before start-up connects the game's managers, a board still plays: its services do nothing
// (no picture, no sound, nothing paid or counted) and never fail for want of a connection.
TEST_F(SpecialsTest, WithoutStartUpEveryServiceDoesNothing) {
  BoardServices::reset();
  make(kBoard);
  EXPECT_FALSE(field->items[0][0]->hasPicture());
  EXPECT_FLOAT_EQ(tap(0, 0), 0.3f);  // the bonus block
  EXPECT_FLOAT_EQ(tap(3, 3), 1.5f);  // the black hole
  EXPECT_EQ(coins, 0);
  EXPECT_EQ(black_holes, 0);
  EXPECT_TRUE(sounds.empty());
  make({"aab", "cab"});
  field->first = IndexPair{1, 0};
  field->second = IndexPair{1, 1};
  EXPECT_TRUE(field->swap());  // same-type swaps are allowed
}

}  // namespace
