#include "board_fixture.h"

namespace {

class FallingTest : public BoardFixture {
 protected:
  // Takes the blocks of the given visible cells out of play as a found line would.
  void remove_cells(const std::vector<IndexPair>& cells) {
    for (const IndexPair& cell : cells) field->items[cell.row][cell.column]->deactivate();
    field->remove_blocks(0.3f);
    wait(0.3f);
  }
};

TEST_F(FallingTest, ThreeRemovedAtTheBottomDropEverythingAboveThreeCells) {
  make({"abcd", "bcda", "cdab", "dabc"}, {"cdab", "bcda", "abcd", "dabc"});
  std::vector<Block*> column;
  for (int r = 0; r < 8; ++r) column.push_back(field->items[r][1]);
  remove_cells({{0, 1}, {1, 1}, {2, 1}});
  field->move_blocks(0.2f);

  // The grid changes at once: rows 3..7 of column 1 now sit in rows 0..4.
  for (int r = 0; r < 5; ++r) EXPECT_EQ(field->items[r][1], column[r + 3]) << r;
  for (int r = 5; r < 8; ++r) EXPECT_EQ(field->items[r][1]->type, 0) << r;
  // Three reservoir blocks came into view, the fourth waits above.
  for (int old_row = 4; old_row < 7; ++old_row) {
    EXPECT_TRUE(column[old_row]->visible) << old_row;
    EXPECT_EQ(column[old_row]->getOpacity(), 255) << old_row;
  }
  EXPECT_FALSE(column[7]->visible);
  EXPECT_EQ(column[7]->getOpacity(), 0);
  // Other columns did not move.
  EXPECT_EQ(field->items[0][0]->getNumberOfRunningActions(), 0u);

  wait(0.2f);
  for (int r = 0; r < 8; ++r) {
    EXPECT_FLOAT_EQ(field->items[r][1]->getPositionY(), (r + 0.5f) * 100.0f) << r;
    EXPECT_FLOAT_EQ(field->items[r][1]->getPositionX(), 150.0f) << r;
  }
  EXPECT_EQ(board(), (std::vector<std::string>{"accd", "bbda", "caab", "dbbc"}));
}

TEST_F(FallingTest, ClearedBoardRefillsFromTheReservoirInOneFall) {
  const std::vector<std::string> reservoir = {"abca", "bcab", "cabc"};
  make({"dddd", "dddd", "dddd"}, reservoir);
  std::vector<IndexPair> all;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) all.push_back({r, c});
  remove_cells(all);
  field->move_blocks(0.2f);
  EXPECT_EQ(board(), reservoir);
  EXPECT_EQ(this->reservoir(), (std::vector<std::string>{"....", "....", "...."}));
  wait(0.2f);
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 4; ++c) {
      Block* block = field->items[r][c];
      EXPECT_FLOAT_EQ(block->getPositionY(), (r + 0.5f) * 100.0f);
      // Removed blocks rise unseen: they keep the opacity of their fade.
      EXPECT_EQ(block->getOpacity(), r < 3 ? 255 : 0);
      if (r < 3) {
        EXPECT_TRUE(block->visible);
      }
    }
  }
}

TEST_F(FallingTest, RefillDrawsNewTypesInOrderAndPicksTheSpecialColumn) {
  make({"abca", "bcab", "cabc"}, {"abca", "bcab", "cabc"});
  remove_cells({{0, 0}, {0, 1}, {0, 2}, {1, 2}});
  field->move_blocks(0.2f);
  field->generator = RandomGenerator(RandomGenerator::FIXED);
  RandomGenerator reference(RandomGenerator::FIXED);
  field->create_blocks(number_of_types);

  // Inactive reservoir cells, from the lowest row upward and left to right: (5,0), (5,1), (4,2)
  // and (5,2) after the fall. Each takes a type; every one after the first also rolls for the
  // special column.
  int expected_column = -1;
  std::vector<int> expected_types;
  for (IndexPair cell : {IndexPair{4, 2}, IndexPair{5, 0}, IndexPair{5, 1}, IndexPair{5, 2}}) {
    expected_types.push_back(reference.get_type(4));
    if (expected_column == -1 || reference.roll(3)) expected_column = cell.column;
  }
  EXPECT_EQ(field->items[4][2]->type, expected_types[0]);
  EXPECT_EQ(field->items[5][0]->type, expected_types[1]);
  EXPECT_EQ(field->items[5][1]->type, expected_types[2]);
  EXPECT_EQ(field->items[5][2]->type, expected_types[3]);
  EXPECT_EQ(field->special_column, expected_column);
  EXPECT_EQ(field->generator.get_x(), reference.get_x());
  for (int r = 3; r < 6; ++r)
    for (Block* block : field->items[r]) EXPECT_TRUE(block->is_active());
  // New blocks wait unseen until a later fall.
  EXPECT_EQ(field->items[5][0]->getOpacity(), 0);
}

TEST_F(FallingTest, ASingleRefillPutsTheSpecialColumnOnIt) {
  make({"abca", "bcab", "cabc"});
  remove_cells({{1, 3}});
  field->move_blocks(0.2f);
  field->create_blocks(number_of_types);
  EXPECT_EQ(field->special_column, 3);
}

TEST_F(FallingTest, EmptyRefillsLeaveHolesAtTheTop) {
  make({"abca", "bcab", "cabc"}, {"....", "....", "...."});
  for (int r = 3; r < 6; ++r)
    for (Block* block : field->items[r]) block->activate_empty();
  remove_cells({{0, 1}, {1, 1}});
  field->move_blocks(0.2f);
  field->create_empty_blocks();
  wait(0.2f);
  EXPECT_EQ(board(), (std::vector<std::string>{"a.ca", "b.ab", "cbbc"}));
  // A second fall moves nothing into the holes.
  field->move_blocks(0.2f);
  EXPECT_EQ(board(), (std::vector<std::string>{"a.ca", "b.ab", "cbbc"}));
  for (int r = 0; r < 6; ++r) EXPECT_TRUE(field->items[r][1]->is_active());
}

TEST_F(FallingTest, GameOverFadesEveryVisibleBlockWithinTheDuration) {
  make({"abca", "bcab", "cabc"});
  field->generator = RandomGenerator(RandomGenerator::FIXED);
  EXPECT_FLOAT_EQ(field->fall_out(2.5f), 2.5f);
  wait(1.0f);
  int faded = 0;
  for (int r = 0; r < 3; ++r)
    for (Block* block : field->items[r]) faded += block->getOpacity() == 0 ? 1 : 0;
  EXPECT_GT(faded, 0);
  EXPECT_LT(faded, 12);
  wait(1.5f);
  for (int r = 0; r < 3; ++r)
    for (Block* block : field->items[r]) EXPECT_EQ(block->getOpacity(), 0);
}

}  // namespace
