/*
 * Builds the board node and turns grid cells into placed block sprites. The content size set in
 * init yields one square cell side, kept in Block::spriteDimension, and a block's position is its
 * row and column times that side, so determine_block_side has to run before blocks are placed.
 * Rows from `rows` up to total_rows form a hidden reservoir stacked above the visible ones. The
 * panel is added at depth -1 and the blocks at 1, which keeps it behind them.
 */
#include "board/playing_field.h"

#include <algorithm>

#include "board/block.h"
#include "board/board_services.h"
#include "engine/core/scale9_sprite.h"
#include "engine/core/sprite.h"

PlayingField::PlayingField(int columns_, int rows_, SwappingMode swapping_mode_)
    : BlockVector(columns_, rows_), swapping_mode(swapping_mode_) {}

PlayingField* PlayingField::create(int columns, int rows, const engine::Size& size,
                                   SwappingMode swapping_mode) {
  PlayingField* field = new PlayingField(columns, rows, swapping_mode);
  return engine::autoreleaseIfInitialised(field, field->init(size));
}

bool PlayingField::init(const engine::Size& size) {
  if (!engine::Node::init()) return false;
  setContentSize(size);
  Block::preload_pictures();
  // The board still works without its background picture; only the look suffers.
  const float cell = columns > 0 && rows > 0
                         ? std::min(size.width / static_cast<float>(columns),
                                    size.height / static_cast<float>(rows))
                         : 0.0f;
  if (cell > 0) {
    if (engine::Scale9Sprite* background = engine::Scale9Sprite::create(
            BoardServices::get().sprite("playingFieldBG"), engine::Rect::ZERO)) {
      const engine::Size picture = background->getOriginalSize();
      // Only a picture more than 64 pixels wide and high has a middle left to stretch between its
      // caps.
      if (picture.width > 2 * panelCap && picture.height > 2 * panelCap) {
        background->setCapInsets(engine::Rect(panelCap, panelCap, picture.width - 2 * panelCap,
                                              picture.height - 2 * panelCap));
      }
      // A cell of 72 gives a scale of 0.5: the panel of a board 720 wide is laid out 1440 wide and
      // drawn at half size, so it still covers 720 while its 32-pixel caps shrink to 16.
      const float scale = cell / panelCell;
      background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      background->setContentSize(engine::Size(size.width / scale, size.height / scale));
      background->setScale(scale);
      background->setPosition(size.width * 0.5f, size.height * 0.5f);
      addChild(background, -1);
    }
  }
  return true;
}

void PlayingField::set_checking_modes(bool rows_on, bool columns_on, bool major, bool minor) {
  horizontal_checking = rows_on;
  vertical_checking = columns_on;
  major_diagonal_checking = major;
  minor_diagonal_checking = minor;
}

void PlayingField::determine_block_side() {
  const engine::Size& size = getContentSize();
  if (columns <= 0 || rows <= 0) return;
  // The smaller quotient keeps the whole grid inside the content size: 600 x 800 with 6 columns
  // and 10 rows gives min(100, 80) = 80.
  Block::spriteDimension = std::min(size.width / columns, size.height / rows);
}

void PlayingField::init_block(int row, int column) {
  Block* block = items[row][column];
  // The block is smaller than its cell: half the difference lies on each side.
  const float gap = Block::spriteDimension * (1.0f - Block::cellShare) * 0.5f;
  block->positionRightOf(column * Block::spriteDimension, gap);
  block->positionAbove(row * Block::spriteDimension, gap);
  addChild(block, 1);
}

void PlayingField::create_and_init_block(int row, int column, int types) {
  // A cell that is generated again gives up its old block, so no stray block stays on the board.
  discard_block(items[row][column]);
  items[row][column] = Block::create(generator.get_type(types));
  init_block(row, column);
}

// The slot comes in by reference, so the grid cell itself ends up null. A block that is not a
// child of this board is only dropped from its slot.
void PlayingField::discard_block(Block*& block) {
  if (!block) return;
  if (tapped == block) tapped = nullptr;
  if (previously_tapped == block) previously_tapped = nullptr;
  if (block->getParent() == this) removeChild(block);
  block = nullptr;
}

void PlayingField::create_and_init_top_blocks(int types) {
  for (int r = rows; r < total_rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      create_and_init_block(r, c, types);
      items[r][c]->set_invisible();
    }
  }
}

// Every cell, reservoir included, must already hold a block, because init_block uses it without a
// null check.
void PlayingField::init_blocks() {
  for (int r = 0; r < total_rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      init_block(r, c);
      if (r >= rows) items[r][c]->set_invisible();
    }
  }
}

// Undoes the fade of fall_out. The loop stops at `rows`, so the reservoir stays hidden.
void PlayingField::reset_opacity() {
  for (int r = 0; r < rows; ++r) {
    for (Block* block : items[r]) block->set_visible(opacity);
  }
}

Block* PlayingField::first_block() const { return items[first.row][first.column]; }

Block* PlayingField::second_block() const { return items[second.row][second.column]; }
