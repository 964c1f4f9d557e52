/*
 * Drives the field's touch and swap code on a board laid out by hand. A drag turns two touch
 * points into the pair first and second, and swap() then decides whether that pair changes places,
 * so the tests touch first and call swap() afterwards. The tables cover how the swapping modes
 * shorten a drag and which offsets they accept. The remaining tests cover animation, refused
 * swaps, taps, points beyond the board and what a new touch resets.
 */
#include <cmath>

#include "board_fixture.h"

namespace {

// A 9 x 9 board of 100-unit cells with no two neighbours alike along a row or a column.
class SwappingTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    build();
  }

  // Rows go in from 8 down to 0, so the first string is the top row. The letter is (r + 2c) % 4:
  // one step along a row changes it by 2 and one step up a column by 1, so cell (4, 4) is 'a', (4,
  // 5) is 'c' and (5, 4) is 'b'.
  void build() {
    std::vector<std::string> visible;
    for (int r = 8; r >= 0; --r) {
      std::string row;
      for (int c = 0; c < 9; ++c) row += static_cast<char>('a' + (r + 2 * c) % 4);
      visible.push_back(row);
    }
    make(visible);
  }

  // A drag from the centre of (row, column) by (up, right) cells.
  void drag(int row, int column, int up, int right) {
    field->process_touch_begin(cell_centre(row, column));
    field->process_touch_end(cell_centre(row + up, column + right));
  }
};

struct DragCase {
  int mode;
  int up, right;     // the drag from cell (4, 4)
  IndexPair second;  // the cell it is shortened to
  bool swaps;
};

TEST_F(SwappingTest, DragsAreShortenedAndJudgedByTheSwappingMode) {
  // In mode 4 the slope picks the direction: 1 up 2 right becomes a straight step to (4, 5), while
  // 2 up 3 right becomes the diagonal (5, 5). In mode 0 an even 1 by 1 drag stays diagonal and is
  // then refused.
  const DragCase cases[] = {
      {0, 1, 2, {4, 5}, true},  {0, -2, 1, {3, 4}, true}, {0, 1, 1, {5, 5}, false},
      {1, 1, 3, {5, 4}, true},  {1, 0, 2, {4, 4}, false}, {2, 3, -1, {4, 3}, true},
      {3, 2, 1, {5, 5}, true},  {3, 0, 2, {4, 5}, false}, {4, 1, 3, {4, 5}, true},
      {4, 2, 3, {5, 5}, true},  {4, 3, 1, {5, 4}, true},  {4, -1, -1, {3, 3}, true},
      {4, 1, 2, {4, 5}, true},  {4, 2, 1, {5, 4}, true},  {5, -4, -4, {0, 0}, true},
      {5, 4, -3, {8, 1}, true},
  };
  for (const DragCase& c : cases) {
    // A successful swap leaves the grid changed, so every case starts from a new board, and the
    // block pointers are read after it is built.
    build();
    field->swapping_mode = static_cast<SwappingMode>(c.mode);
    Block* from = field->items[4][4];
    Block* to = field->items[c.second.row][c.second.column];
    drag(4, 4, c.up, c.right);
    const std::string name = "mode " + std::to_string(c.mode) + " drag " + std::to_string(c.up) +
                             " up " + std::to_string(c.right) + " right";
    // This holds even for mode 1 with 0 up 2 right, which is shortened back to (4, 4): a drag that
    // comes to nothing is still not a tap.
    EXPECT_EQ(field->tapped, nullptr) << name;
    EXPECT_EQ(field->second, c.second) << name;
    EXPECT_EQ(field->swap(), c.swaps) << name;
    if (c.swaps) {
      EXPECT_EQ(field->items[c.second.row][c.second.column], from) << name;
      EXPECT_EQ(field->items[4][4], to) << name;
    } else {
      EXPECT_EQ(field->items[4][4], from) << name;
    }
  }
}

TEST_F(SwappingTest, LegalPairsPerMode) {
  struct Case {
    int mode, dr, dc;
    bool legal;
  };
  // These offsets go straight to swap_legal without the shortening of a drag, so they include ones
  // no shortened drag in the table above gives, such as 3, 1 in mode 4.
  const Case cases[] = {{0, 1, 0, true},  {0, 0, 1, true},  {0, 1, 1, false}, {1, 1, 0, true},
                        {1, 0, 1, false}, {2, 0, 1, true},  {2, 1, 0, false}, {3, 1, 1, true},
                        {3, 1, 0, false}, {4, 1, 1, true},  {4, 3, 1, true},  {4, 2, 2, false},
                        {5, 7, 8, true},  {0, 0, 0, false}, {4, 0, 0, true},  {6, 1, 0, false}};
  for (const Case& c : cases) {
    field->swapping_mode = static_cast<SwappingMode>(c.mode);
    EXPECT_EQ(field->swap_legal(c.dr, c.dc), c.legal) << c.mode << ": " << c.dr << ", " << c.dc;
  }
}

TEST_F(SwappingTest, SwapAnimatesBothBlocksAndChangesTheGridAtOnce) {
  Block* a = field->items[2][3];
  Block* b = field->items[2][4];
  const engine::Vec2 a_start = a->getPosition();
  const engine::Vec2 b_start = b->getPosition();
  b->set_invisible();
  drag(2, 3, 0, 1);
  ASSERT_TRUE(field->swap());
  EXPECT_EQ(sounds, std::vector<std::string>{"swap"});
  EXPECT_EQ(field->items[2][4], a);
  EXPECT_EQ(field->items[2][3], b);
  // The flag stays with the cell, not with the block.
  EXPECT_FALSE(a->visible);
  EXPECT_TRUE(b->visible);
  step(6);  // 0.1 s: on the way
  // Partway through, the block must have left its start, and it may be up to 30 units past its
  // target, less than a third of a cell.
  EXPECT_GT(a->getPositionX(), a_start.x);
  EXPECT_LT(a->getPositionX(), b_start.x + 30.0f);
  wait(0.2f);
  EXPECT_FLOAT_EQ(a->getPositionX(), b_start.x);
  EXPECT_FLOAT_EQ(b->getPositionX(), a_start.x);
  EXPECT_FLOAT_EQ(a->getPositionY(), a_start.y);
}

TEST_F(SwappingTest, SameTypeSwapsFollowThePreference) {
  field->items[4][5]->change_type(field->items[4][4]->type);
  forbid_same_type = true;
  drag(4, 4, 0, 1);
  EXPECT_FALSE(field->swap());
  EXPECT_TRUE(sounds.empty());
  forbid_same_type = false;
  // No new drag is needed: the refused swap kept the chosen pair, so this call judges the same two
  // cells under the changed preference.
  EXPECT_TRUE(field->swap());
}

TEST_F(SwappingTest, EmptyCellsCannotBeSwapped) {
  field->items[4][5]->type = 0;
  drag(4, 4, 0, 1);
  EXPECT_FALSE(field->swap());
  // The same pair from the other side, so that the empty cell is now the one the drag starts from.
  drag(4, 5, 0, -1);
  EXPECT_FALSE(field->swap());
}

TEST_F(SwappingTest, ATouchEndingOnItsCellIsATap) {
  Block* block = field->items[3][6];
  field->process_touch_begin(cell_centre(3, 6));
  // Offsets of 30 and 40 stay below the 50 units from a cell's centre to its edge, so the touch
  // ends in the cell it began in.
  field->process_touch_end(cell_centre(3, 6) + engine::Vec2(30.0f, -40.0f));
  EXPECT_EQ(field->tapped, block);
  EXPECT_EQ(field->second, field->first);
  EXPECT_FALSE(field->swap());
  // The next touch remembers the tap before it.
  drag(1, 1, 1, 0);
  EXPECT_EQ(field->previously_tapped, block);
  EXPECT_EQ(field->tapped, nullptr);
}

TEST_F(SwappingTest, PointsOutsideTheFieldAreClampedToItsEdge) {
  EXPECT_TRUE(field->contains(engine::Vec2(0.0f, 900.0f)));
  EXPECT_FALSE(field->contains(engine::Vec2(-1.0f, 450.0f)));
  EXPECT_FALSE(field->contains(engine::Vec2(450.0f, 900.5f)));
  const engine::Vec2 cropped = field->crop_point_to_fit_field(engine::Vec2(1500.0f, -80.0f));
  EXPECT_FLOAT_EQ(cropped.x, 900.0f);
  EXPECT_FLOAT_EQ(cropped.y, 0.0f);
  // The field's right and bottom edges belong to its last column and first row.
  EXPECT_EQ(field->find_block_at_point(cropped), (IndexPair{0, 8}));
  EXPECT_EQ(field->find_block_at_point(engine::Vec2(-30.0f, 2000.0f)), (IndexPair{8, 0}));
  // A float this large does not fit an int, and converting it would be undefined behaviour, so the
  // limit must be applied before the conversion.
  EXPECT_EQ(field->find_block_at_point(engine::Vec2(1e30f, -1e30f)), (IndexPair{0, 8}));
  // A y of 250 alone would be row 2; one coordinate that is not a number sends the whole point to
  // (0, 0).
  EXPECT_EQ(field->find_block_at_point(engine::Vec2(std::nanf(""), 250.0f)), (IndexPair{0, 0}));
  EXPECT_EQ(field->find_block_at_point(engine::Vec2(899.9f, 99.9f)), (IndexPair{0, 8}));

  // A drag that leaves the board at the right goes one cell right.
  field->process_touch_begin(cell_centre(4, 7));
  // The x of 5000 is cropped to 900, which counts as column 8, and 480 lies in row 4, so the pair
  // is (4, 7) and (4, 8).
  field->process_touch_end(field->crop_point_to_fit_field(engine::Vec2(5000.0f, 480.0f)));
  EXPECT_EQ(field->second, (IndexPair{4, 8}));
  EXPECT_TRUE(field->swap());
}

TEST_F(SwappingTest, TouchBeginForgetsTheLinesOfThePreviousMove) {
  field->line_types = {'a', 'b'};
  field->process_touch_begin(cell_centre(0, 0));
  EXPECT_TRUE(field->line_types.empty());
}

}  // namespace
