#include <chrono>

#include "board_fixture.h"

namespace {

class GenerationTest : public BoardFixture {
 protected:
  PlayingField* generate(int columns, int rows, int types, uint32_t seed) {
    number_of_types = types;
    make_empty(columns, rows);
    field->generator.set_x(seed);
    EXPECT_TRUE(field->generate_blocks(number_of_types))
        << columns << " x " << rows << " seed " << seed;
    return field.get();
  }

  std::vector<std::string> whole_grid() const {
    std::vector<std::string> grid = reservoir();
    for (const std::string& row : board()) grid.push_back(row);
    return grid;
  }
};

TEST_F(GenerationTest, SixByNineBoardHolds108BlocksWithTheUpperHalfHidden) {
  generate(6, 9, 4, 12345);
  EXPECT_TRUE(field->generated);
  EXPECT_EQ(field->total_rows, 18);
  EXPECT_EQ(field->getChildrenCount(), 108u + 1);  // and the background
  int hidden = 0;
  for (int r = 0; r < 18; ++r) {
    for (Block* block : field->items[r]) {
      ASSERT_NE(block, nullptr);
      EXPECT_TRUE(block->is_active());
      EXPECT_GE(block->type, 'a');
      EXPECT_LE(block->type, 'd');
      EXPECT_FLOAT_EQ(block->getPositionY(), (r + 0.5f) * 100.0f);
      if (r >= 9) {
        EXPECT_FALSE(block->visible);
        EXPECT_EQ(block->getOpacity(), 0);
        ++hidden;
      }
    }
  }
  EXPECT_EQ(hidden, 54);
}

TEST_F(GenerationTest, BlockSideIsLimitedByTheTighterAxis) {
  struct Case {
    float width, height, side;
  };
  for (const Case& c : {Case{600, 1800, 100}, Case{900, 450, 50}, Case{432, 648, 72}}) {
    field =
        PlayingField::create(6, 9, engine::Size(c.width, c.height), SwappingMode::BOTH_DIRECTIONS);
    field->determine_block_side();
    EXPECT_FLOAT_EQ(Block::spriteDimension, c.side);
  }
}

TEST_F(GenerationTest, FixedGeneratorFillsVisibleRowsThenTheReservoirFromTheBottom) {
  make_empty(3, 2);
  field->generator = RandomGenerator(RandomGenerator::FIXED);
  ASSERT_TRUE(field->generate_blocks(number_of_types));
  // The fixed generator's first twelve types among four are "badabbbddaac".
  EXPECT_EQ(board(), (std::vector<std::string>{"abb", "bad"}));
  EXPECT_EQ(reservoir(), (std::vector<std::string>{"aac", "bdd"}));
}

TEST_F(GenerationTest, FixedGeneratorGivesTheSameBoardEveryTime) {
  make_empty(6, 9);
  field->generator = RandomGenerator(RandomGenerator::FIXED);
  ASSERT_TRUE(field->generate_blocks(number_of_types));
  const std::vector<std::string> first = whole_grid();

  // Again on the same board: new blocks replace the old ones.
  field->generator.set();
  ASSERT_TRUE(field->generate_blocks(number_of_types));
  EXPECT_EQ(whole_grid(), first);
  EXPECT_EQ(field->getChildrenCount(), 108u + 1);

  // And on another board.
  make_empty(6, 9);
  field->generator = RandomGenerator(RandomGenerator::FIXED);
  ASSERT_TRUE(field->generate_blocks(number_of_types));
  EXPECT_EQ(whole_grid(), first);
}

TEST_F(GenerationTest, StartingBoardsHoldNoLines) {
  struct Case {
    int columns, rows, types;
    bool diagonals;
    int blocks_to_break;
  };
  // The normal modes' boards (Puzzle starts at 3 x 4 with two types, the hardcore stages reach
  // 25 x 39 with three), the default custom game, and diagonals where the types allow them.
  const Case cases[] = {{6, 9, 4, false, 3}, {6, 9, 9, false, 3},   {3, 4, 2, false, 3},
                        {4, 5, 2, false, 3}, {25, 39, 3, false, 3}, {6, 9, 4, true, 3},
                        {8, 8, 5, true, 3},  {6, 9, 3, false, 4}};
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      number_of_types = c.types;
      make_empty(c.columns, c.rows);
      field->set_checking_modes(true, true, c.diagonals, c.diagonals);
      field->blocks_to_break = c.blocks_to_break;
      field->generator.set_x(seed * 2654435761u);
      ASSERT_TRUE(field->generate_blocks(number_of_types));
      field->set_checking_modes(true, true, c.diagonals, c.diagonals);
      ASSERT_EQ(field->check(), 0) << c.columns << " x " << c.rows << " seed " << seed;
    }
  }
}

TEST_F(GenerationTest, BoardsThatCannotBeMadeAreReportedInsteadOfHanging) {
  // Two in a line with two types and a diagonal: some neighbours always match.
  number_of_types = 2;
  make_empty(6, 9);
  field->set_checking_modes(true, true, true, false);
  field->blocks_to_break = 2;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(field->generate_blocks(number_of_types));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(field->generated);
  // The board is whole and every block is in play, so the level can still show it.
  for (int r = 0; r < field->total_rows; ++r) {
    for (Block* block : field->items[r]) {
      ASSERT_NE(block, nullptr);
      EXPECT_TRUE(block->is_active());
    }
  }
}

TEST_F(GenerationTest, RegeneratingTheBottomKeepsTheReservoir) {
  generate(6, 9, 4, 777);
  const std::vector<std::string> top = reservoir();
  std::vector<Block*> old_bottom(field->items[0].begin(), field->items[0].end());
  field->tapped = field->items[0][0];
  ASSERT_TRUE(field->regenerate_bottom(number_of_types));
  EXPECT_EQ(reservoir(), top);
  EXPECT_EQ(field->check(), 0);
  EXPECT_EQ(field->getChildrenCount(), 108u + 1);
  EXPECT_EQ(field->tapped, nullptr);  // the tapped block is gone
  EXPECT_NE(field->items[0][0], old_bottom[0]);
}

}  // namespace
