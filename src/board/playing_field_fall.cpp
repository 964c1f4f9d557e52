#include <algorithm>

#include "board/block.h"
#include "board/block_motions.h"
#include "board/playing_field.h"
#include "engine/actions/color_actions.h"

bool PlayingField::blocks_should_swap_to_fall(const Block* upper, const Block* lower) {
  return (upper->is_active() && lower->is_inactive()) || (upper->type != 0 && lower->type == 0);
}

namespace {

uint8_t fall_state(const Block* block) {
  return static_cast<uint8_t>((block->is_active() ? FallPlanner::ACTIVE : 0) |
                              (block->type != 0 ? FallPlanner::FILLED : 0));
}

}  // namespace

void PlayingField::start_fall(Block* block, int dropped, int risen, FallMotion& motion) {
  // A block that drops k cells would run k one-cell moves with the same easing and duration;
  // their sum is one eased move of k cells.
  if (dropped > 0) {
    const engine::Vec2 by(0.0f, -dropped * Block::spriteDimension);
    motion.add(block, by, true);
  }
  if (risen > 0) {
    const engine::Vec2 by(0.0f, risen * Block::spriteDimension);
    // A block going back up to the reservoir unseen needs no animation: after a black hole on the
    // biggest board that is thousands of actions fewer to make and to run.
    if (block->getDisplayedOpacity() == 0) {
      block->setPosition(block->getPosition() + by);
    } else {
      motion.add(block, by, false);
    }
  }
}

void PlayingField::move_blocks(float duration) {
  // Every block's fall has the same length and easing: one motion moves them all.
  FallMotion* motion = FallMotion::create(duration);
  // At most every visible cell's block drops (a cleared board); rises in view are rare.
  motion->reserve(static_cast<std::size_t>(std::max(rows, 0)) * std::max(columns, 0));
  column_blocks.resize(total_rows);
  for (int c = 0; c < columns; ++c) {
    planner.start_column(total_rows, rows);
    for (int r = 0; r < total_rows; ++r) {
      column_blocks[r] = items[r][c];
      planner.set_state(r, fall_state(column_blocks[r]));
    }
    planner.plan();
    if (!planner.moved()) continue;
    for (int r = 0; r < total_rows; ++r) {
      items[r][c] = column_blocks[planner.origin(r)];
      Block* block = column_blocks[r];
      if (planner.shown(r)) block->set_visible(opacity);
      start_fall(block, planner.dropped(r), planner.risen(r), *motion);
    }
  }
  if (!motion->empty()) runAction(motion);
}

void PlayingField::create_blocks(int types) {
  Block::PictureBatch pictures;
  special_column = -1;
  for (int r = rows; r < total_rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      Block* block = items[r][c];
      if (!block->is_inactive()) continue;
      block->activate(generator.get_type(types));
      if (special_column == -1 || generator.roll(3)) special_column = c;
    }
  }
}

void PlayingField::create_empty_blocks() {
  Block::PictureBatch pictures;
  for (int r = rows; r < total_rows; ++r) {
    for (Block* block : items[r]) {
      if (block->is_inactive()) block->activate_empty();
    }
  }
}

bool PlayingField::create_and_init_bottom_blocks(int types) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) create_and_init_block(r, c, types);
  }
  return initial_check(types);
}

bool PlayingField::create_and_init_blocks(int types) {
  const bool free_of_lines = create_and_init_bottom_blocks(types);
  create_and_init_top_blocks(types);
  return free_of_lines;
}

bool PlayingField::generate_blocks(int types) {
  Block::PictureBatch pictures;
  total_rows = 2 * rows;
  items.resize(std::max(total_rows, 0));
  for (std::vector<Block*>& row : items) row.resize(std::max(columns, 0), nullptr);
  determine_block_side();
  generated = false;
  if (!create_and_init_blocks(types)) return false;
  if (!initial_check(types)) return false;
  generated = true;
  return true;
}

bool PlayingField::regenerate_bottom(int types) {
  Block::PictureBatch pictures;
  for (int r = 0; r < rows; ++r) {
    for (Block*& block : items[r]) discard_block(block);
  }
  return create_and_init_bottom_blocks(types);
}

float PlayingField::fall_out(float duration) {
  const float seconds = std::max(duration, 0.0f);
  const uint32_t hundredths = static_cast<uint32_t>(seconds * 100.0f);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      const float t =
          std::min(static_cast<float>(generator.get_number(0, hundredths)) / 100.0f, seconds);
      items[r][c]->runAction(
          engine::FadeTo::create(t, static_cast<std::uint8_t>(Block::invisibleOpacity)));
    }
  }
  return duration;
}
