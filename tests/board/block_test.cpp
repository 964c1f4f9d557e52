#include <stdexcept>

#include "board_fixture.h"
#include "support/temp_folder.h"

namespace {

class BlockTest : public BoardFixture {};

TEST_F(BlockTest, LayoutOfTheWrongLengthIsRefusedBeforeAnyBlockIsMade) {
  struct Case {
    int columns, rows;
    size_t length;
  };
  for (const Case& c : {Case{6, 9, 107}, Case{6, 9, 109}, Case{6, 9, 54}, Case{6, 9, 0},
                        Case{-6, 9, 108}, Case{6, -9, 108}}) {
    const size_t pool = engine::AutoreleasePool::getInstance().size();
    EXPECT_FALSE(BlockVector::layout_fits(c.columns, c.rows, std::string(c.length, 'a')));
    EXPECT_THROW(BlockVector(c.columns, c.rows, std::string(c.length, 'a')), std::invalid_argument);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), pool);
  }
  EXPECT_TRUE(BlockVector::layout_fits(6, 9, std::string(108, 'a')));
}

TEST_F(BlockTest, LayoutIsReadRowByRowFromTheBottom) {
  std::string layout = "abcdef";  // rows 0 to 5 of a 1 x 3 board
  layout[3] = '\0';               // an empty cell in the reservoir
  BlockVector grid(1, 3, layout);
  ASSERT_EQ(grid.total_rows, 6);
  const int expected[] = {'a', 'b', 'c', 0, 'e', 'f'};
  for (int r = 0; r < 6; ++r) EXPECT_EQ(grid.at(r, 0)->type, expected[r]);
  EXPECT_TRUE(grid.at(3, 0)->is_active());
}

TEST_F(BlockTest, ComboSpecialLandsOnlyOnAGoodEnoughRoll) {
  struct Case {
    int special;
    int roll;
    int result;  // the block starts as 'c'
  };
  const Case cases[] = {{'1', 0, '1'}, {'1', 1, '1'}, {'1', 2, 'c'}, {'1', 4, 'c'}, {'2', 2, '2'},
                        {'2', 3, 'c'}, {'3', 4, '3'}, {'4', 4, '4'}, {'5', 3, '5'}};
  for (const Case& c : cases) {
    Block* block = Block::create('c');
    block->deactivate();
    block->specially_removed = true;
    block->activate_special(c.special, c.roll);
    EXPECT_EQ(block->type, c.result) << char(c.special) << " roll " << c.roll;
    EXPECT_TRUE(block->is_active());
    EXPECT_FALSE(block->specially_removed);
  }
}

TEST_F(BlockTest, BoardPlacesTheSpecialAtTheTopOfItsColumn) {
  make({"abca", "bcab", "cabc"});
  field->special_column = 2;
  field->generator = RandomGenerator(RandomGenerator::FIXED);
  RandomGenerator reference(RandomGenerator::FIXED);
  // A level-3 combo always places its colour clear; one draw picks the placement.
  field->activate_special('3');
  reference.get_number(0, 4);
  EXPECT_EQ(field->items[2][2]->type, '3');
  EXPECT_EQ(field->generator.get_x(), reference.get_x());

  // A plain step places a bonus block one time in twenty, drawing the roll first.
  for (int i = 0; i < 200; ++i) {
    field->items[2][2]->change_type('c');
    const bool bonus = reference.roll(20);
    if (bonus) reference.get_number(0, 4);
    field->activate_special(0);
    ASSERT_EQ(field->items[2][2]->type, bonus ? '5' : 'c');
    ASSERT_EQ(field->generator.get_x(), reference.get_x());
  }
}

TEST_F(BlockTest, FlagsAndLookFollowTheBlocksLife) {
  Block* block = Block::create('b');
  EXPECT_TRUE(block->is_active());
  EXPECT_FALSE(block->is_special());
  // The 20-pixel test picture fills its share of a 100-pixel cell.
  EXPECT_FLOAT_EQ(block->getScale(), 100.0f * Block::cellShare / 20.0f);
  block->set_visible(200);
  EXPECT_TRUE(block->visible);
  EXPECT_EQ(block->getOpacity(), 200);
  EXPECT_TRUE(block->isVisible());
  block->set_invisible();
  EXPECT_FALSE(block->visible);
  EXPECT_EQ(block->getOpacity(), 0);
  EXPECT_FALSE(block->isVisible());  // nothing to draw
  block->set_visible(255);
  EXPECT_TRUE(block->isVisible());
  block->flag_to_specially_remove();
  EXPECT_TRUE(block->specially_removed);
  EXPECT_EQ(block->type, 0);
  block->activate_empty();
  EXPECT_TRUE(block->is_active());
  EXPECT_FALSE(block->specially_removed);
  EXPECT_EQ(block->type, 0);
  for (int type : {'1', '2', '3', '4', '5'}) {
    block->change_type(type);
    EXPECT_TRUE(block->is_special());
  }
  block->setRotation(45.0f);
  block->setScale(9.0f);
  block->reset_transformations();
  EXPECT_FLOAT_EQ(block->getRotation(), 0.0f);
  EXPECT_FLOAT_EQ(block->getScale(), 5.0f * Block::cellShare);
}

// A refill retextures its blocks together: each block shows what it would have shown on its own
// (the same texture, size and scale), blocks of one type share one frame, and a type whose
// picture is missing shows nothing either way.
TEST_F(BlockTest, BlocksRetexturedTogetherShowWhatEachShowsAlone) {
  test_support::TempFolder pictures{"tumbrix-block-pictures"};
  const std::string small = pictures / "small.bmp";
  const std::string large = pictures / "large.bmp";
  test_support::write_square_bmp(small, 20);
  test_support::write_square_bmp(large, 40);
  BoardServices::get().block_sprite = [&](int type) {
    if (type == 'a') return small;
    if (type == 'b') return large;
    return pictures / "missing.bmp";
  };
  const std::vector<int> types = {'a', 'b', 'c', 'a', 'b', 'a'};
  std::vector<engine::RefPtr<Block>> alone, together;
  for (size_t i = 0; i < types.size(); ++i) {
    alone.emplace_back(Block::create('c'));
    together.emplace_back(Block::create('c'));
  }
  for (size_t i = 0; i < types.size(); ++i) alone[i]->change_type(types[i]);
  {
    Block::PictureBatch batch;
    for (size_t i = 0; i < types.size(); ++i) together[i]->change_type(types[i]);
  }
  for (size_t i = 0; i < types.size(); ++i) {
    EXPECT_EQ(together[i]->hasPicture(), alone[i]->hasPicture()) << i;
    EXPECT_EQ(together[i]->getTexture(), alone[i]->getTexture()) << i;
    EXPECT_EQ(together[i]->getContentSize().width, alone[i]->getContentSize().width) << i;
    EXPECT_FLOAT_EQ(together[i]->getScale(), alone[i]->getScale()) << i;
  }
  EXPECT_TRUE(together[0]->hasPicture());
  EXPECT_FALSE(together[2]->hasPicture());
  EXPECT_FLOAT_EQ(together[1]->getScale(), 100.0f * Block::cellShare / 40.0f);
  EXPECT_EQ(together[0]->getSpriteFrame(), together[3]->getSpriteFrame());
  EXPECT_EQ(together[1]->getSpriteFrame(), together[4]->getSpriteFrame());
  // After the batch every block looks its picture up on its own again.
  together[5]->change_type('b');
  EXPECT_EQ(together[5]->getTexture(), together[1]->getTexture());
  EXPECT_NE(together[5]->getSpriteFrame(), together[1]->getSpriteFrame());
}

}  // namespace
