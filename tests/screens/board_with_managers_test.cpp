// The board wired to the game's own managers: the pictures of the active theme and the player's
// same-type setting, with the shipped assets and a throwaway writable folder.
#include <gtest/gtest.h>

#include "board/block.h"
#include "board/board_services.h"
#include "board/playing_field.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/render/texture_cache.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "screens/game_services.h"
#include "support/game_files.h"
#include "support/headless_director.h"
#include "support/temp_folder.h"

namespace {

class BoardWithManagersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::use_writable_folder(writable);
    test_support::use_shipped_assets();
    install_game_services();
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene.get());
    test_support::step(1);
    field = PlayingField::create(6, 9, engine::Size(432.0f, 648.0f), SwappingMode::BOTH_DIRECTIONS);
    scene->addChild(field.get());
    field->generator = RandomGenerator(RandomGenerator::FIXED);
    ASSERT_TRUE(field->generate_blocks(types));
  }
  void TearDown() override {
    field = nullptr;
    scene = nullptr;
    engine::Director::destroyInstance();
    BoardServices::reset();
  }

  test_support::TempFolder writable{"tumbrix-board"};
  int types = 4;
  engine::RefPtr<engine::Scene> scene;
  engine::RefPtr<PlayingField> field;
};

TEST_F(BoardWithManagersTest, BlocksShowTheirTypesPictureOfTheActiveThemeScaledToACell) {
  EXPECT_FLOAT_EQ(Block::spriteDimension, 72.0f);
  for (int r = 0; r < field->total_rows; ++r) {
    for (Block* block : field->items[r]) {
      ASSERT_TRUE(block->hasPicture()) << BLOCK_SPRITE(block->type);
      EXPECT_EQ(block->getTexture(),
                engine::TextureCache::getInstance().addImage(BLOCK_SPRITE(block->type)));
      EXPECT_NEAR(block->width(), 72.0f * Block::cellShare, 0.01f);
      EXPECT_NEAR(block->height(), 72.0f * Block::cellShare, 0.01f);
      // Hidden blocks are left out of drawing altogether.
      EXPECT_EQ(block->isVisible(), r < field->rows);
    }
  }
  // The background fills the board behind the blocks.
  engine::Node* background = nullptr;
  for (engine::Node* child : field->getChildren()) {
    if (child->getLocalZOrder() == -1) background = child;
  }
  ASSERT_NE(background, nullptr);
  EXPECT_NEAR(background->width(), 432.0f, 0.01f);
  EXPECT_NEAR(background->height(), 648.0f, 0.01f);
}

// Whatever the board's shape and size (a custom game goes up to 100 x 100), the panel covers
// exactly the cells, its frame (the outer panelFrame pixels of its picture, as drawn on screen)
// runs inside the gap round the outer blocks, and each block sits centred in its cell. Once the
// picture was stretched over the board and its frame grew with the board, not with the cells.
TEST_F(BoardWithManagersTest, OuterBlocksStayInsideThePanelsFrameAtEveryBoardShape) {
  struct Shape {
    int columns;
    int rows;
    float width;
    float height;
  };
  const Shape shapes[] = {
      {6, 9, 432, 648}, {4, 5, 1000, 1250}, {5, 6, 300, 360}, {20, 30, 400, 600}, {100, 100, 432, 432},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(testing::Message() << s.columns << " x " << s.rows);
    field = PlayingField::create(s.columns, s.rows, engine::Size(s.width, s.height),
                                 SwappingMode::BOTH_DIRECTIONS);
    ASSERT_NE(field.get(), nullptr);
    scene->addChild(field.get());
    field->generator = RandomGenerator(RandomGenerator::FIXED);
    ASSERT_TRUE(field->generate_blocks(types));
    engine::Node* panel = nullptr;
    for (engine::Node* child : field->getChildren()) {
      if (child->getLocalZOrder() == -1) panel = child;
    }
    ASSERT_NE(panel, nullptr);
    const engine::Rect area = panel->getBoundingBox();
    EXPECT_NEAR(area.getMinX(), 0, 0.01f);
    EXPECT_NEAR(area.getMinY(), 0, 0.01f);
    EXPECT_NEAR(area.getMaxX(), s.width, 0.01f);
    EXPECT_NEAR(area.getMaxY(), s.height, 0.01f);
    const float frame_x = PlayingField::panelFrame * panel->getScaleX();
    const float frame_y = PlayingField::panelFrame * panel->getScaleY();
    const float cell = Block::spriteDimension;
    for (int r = 0; r < field->rows; ++r) {
      for (int c = 0; c < field->columns; ++c) {
        const bool outer = r == 0 || c == 0 || r == field->rows - 1 || c == field->columns - 1;
        if (!outer) continue;
        SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
        const engine::Rect box = field->items[r][c]->getBoundingBox();
        EXPECT_GT(box.getMinX(), frame_x);
        EXPECT_GT(box.getMinY(), frame_y);
        EXPECT_LT(box.getMaxX(), s.width - frame_x);
        EXPECT_LT(box.getMaxY(), s.height - frame_y);
        EXPECT_NEAR(box.getMidX(), (c + 0.5f) * cell, 0.01f);
        EXPECT_NEAR(box.getMidY(), (r + 0.5f) * cell, 0.01f);
      }
    }
    // The frame is still there to see: at least a pixel wide on a phone-sized normal board.
    if (s.columns == 6) {
      EXPECT_GE(frame_x, 1.0f);
    }
    field->removeFromParent();
  }
}

TEST_F(BoardWithManagersTest, SameTypeSwapsFollowTheStoredPreference) {
  field->items[0][1]->change_type(field->items[0][0]->type);
  field->first = IndexPair{0, 0};
  field->second = IndexPair{0, 1};
  PreferenceManager::get_instance()->set_preference("ForbidSameTypeSwaps", true);
  EXPECT_FALSE(field->swap());
  PreferenceManager::get_instance()->set_preference("ForbidSameTypeSwaps", false);
  EXPECT_TRUE(field->swap());
}

TEST_F(BoardWithManagersTest, AnyByteOfASavedLayoutMakesABlockWithoutCrashing) {
  std::string layout;
  for (int byte = 0; byte < 256; ++byte) layout += static_cast<char>(byte);
  BlockVector grid(16, 8, layout);
  for (int byte = 0; byte < 256; ++byte) {
    Block* block = grid.at(byte / 16, byte % 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->type, byte);
    const bool pictured = byte == 0 || (byte >= 'a' && byte <= 'i') || (byte >= '1' && byte <= '6');
    EXPECT_EQ(block->hasPicture(), pictured) << byte;
  }
}

}  // namespace
