/*
 * Turns a touch into a tap or a swap of two blocks. process_touch_begin stores the starting cell
 * in first and process_touch_end the final one in second; equal cells make a tap, while different
 * ones are cropped to a step the swapping mode favours. swap then works on first and second, so it
 * has to follow both touch calls. Cell lookup clamps to the grid, which lets first_block and
 * second_block index it directly.
 */
#include <algorithm>
#include <cstdlib>

#include "board/block.h"
#include "board/board_services.h"
#include "board/playing_field.h"
#include "engine/actions/color_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/move_actions.h"

bool PlayingField::contains(const engine::Vec2& point) const {
  return leftEdge() <= point.x && point.x <= rightEdge() && bottomEdge() <= point.y &&
         point.y <= topEdge();
}

engine::Vec2 PlayingField::crop_point_to_fit_field(const engine::Vec2& point) const {
  return engine::Vec2(std::clamp(point.x, leftEdge(), rightEdge()),
                      std::clamp(point.y, bottomEdge(), topEdge()));
}

namespace {

// The whole part of a cell coordinate, kept on the board; far-off or broken points (NaN) land on
// the nearest edge cell instead of overflowing the conversion.
int cell_index(float cells, int count) {
  // The comparison is negated because every comparison with NaN is false, which sends NaN to cell
  // 0. With 8 cells, -0.5 gives 0, 3.7 gives 3 and 9.2 gives 7.
  if (!(cells >= 1.0f) || count <= 1) return 0;
  if (cells >= static_cast<float>(count - 1)) return count - 1;
  return static_cast<int>(cells);
}

}  // namespace

IndexPair PlayingField::find_block_at_point(const engine::Vec2& point) const {
  const engine::Vec2 local = getParentToNodeTransform().apply(point);
  // A board with no room for its cells has only one cell to point at.
  if (!(Block::spriteDimension > 0.0f)) return IndexPair{0, 0};
  // The row comes from y and the column from x: with a side of 80, the local point (250, 90) is
  // row 1, column 3.
  return IndexPair{cell_index(local.y / Block::spriteDimension, rows),
                   cell_index(local.x / Block::spriteDimension, columns)};
}

void PlayingField::process_touch_begin(const engine::Vec2& point) {
  line_types.clear();
  first = find_block_at_point(point);
}

void PlayingField::process_touch_end(const engine::Vec2& point) {
  second = find_block_at_point(point);
  // Needs second already set, and must run before the tap pointers move on, or the block of the
  // older tap would keep its transformation.
  reset_transformations();
  previously_tapped = tapped;
  tapped = nullptr;
  if (second == first) {
    tapped = first_block();
    return;
  }
  crop_coordinates();
}

void PlayingField::reset_transformations() {
  if (previously_tapped) previously_tapped->reset_transformations();
  if (tapped) tapped->reset_transformations();
  first_block()->reset_transformations();
  second_block()->reset_transformations();
}

// Moves one step from `from` towards `to`: 4 and 7 give 5, 4 and 1 give 3, equal values stay. The
// result lies between the two, so it cannot leave the grid.
int PlayingField::crop_coordinate(int from, int to) {
  if (from > to) return from - 1;
  if (from < to) return from + 1;
  return from;
}

void PlayingField::crop_height() {
  second = IndexPair{crop_coordinate(first.row, second.row), first.column};
}

void PlayingField::crop_width() {
  second = IndexPair{first.row, crop_coordinate(first.column, second.column)};
}

void PlayingField::crop_both() {
  second = IndexPair{crop_coordinate(first.row, second.row),
                     crop_coordinate(first.column, second.column)};
}

void PlayingField::crop_coordinates() {
  const int b = std::abs(first.row - second.row);
  const int k = std::abs(first.column - second.column);
  switch (swapping_mode) {
    case SwappingMode::BOTH_DIRECTIONS:
      if (k < b) {
        crop_height();
      } else if (b < k) {
        crop_width();
      } else {
        // An exact diagonal favours neither axis. The cropped step has dr + dc = 2, which
        // swap_legal refuses in this mode.
        crop_both();
      }
      break;
    case SwappingMode::ONLY_VERTICAL:
      // A purely sideways drag has no row difference, so second falls back to first and swap_legal
      // refuses the swap; ONLY_HORIZONTAL treats a purely vertical drag likewise.
      crop_height();
      break;
    case SwappingMode::ONLY_HORIZONTAL:
      crop_width();
      break;
    case SwappingMode::DIAGONALS_ONLY:
      crop_both();
      break;
    case SwappingMode::ALL_8_NEIGHBORS:
      // Within about 27 degrees of an axis the drag follows the axis, otherwise the diagonal.
      if (b < 2 * k) {
        // The whole-number division does not shift the limit, as b is whole too. A drag of 3
        // columns and 2 rows goes diagonal (1 < 2), 3 columns and 1 row stays in the row, and 2
        // columns and 4 rows already fails the outer test and stays in the column.
        if (k / 2 < b) {
          crop_both();
        } else {
          crop_width();
        }
      } else {
        crop_height();
      }
      break;
    default:
      // COMPLETELY_FREE ends up here: second stays where the drag ended, so the blocks can be any
      // distance apart.
      break;
  }
}

bool PlayingField::swap_legal(int dr, int dc) const {
  switch (swapping_mode) {
    case SwappingMode::BOTH_DIRECTIONS:
      return dr + dc == 1;
    case SwappingMode::ONLY_VERTICAL:
      return dr == 1 && dc == 0;
    case SwappingMode::ONLY_HORIZONTAL:
      return dr == 0 && dc == 1;
    case SwappingMode::DIAGONALS_ONLY:
      return dr == 1 && dc == 1;
    case SwappingMode::ALL_8_NEIGHBORS:
      return !(dr >= 2 && dc >= 2);
    case SwappingMode::COMPLETELY_FREE:
      return true;
    default:
      return false;
  }
}

// Every refusal comes before the first change, so a false result leaves grid and sprites as they
// were.
bool PlayingField::swap() {
  Block* a = first_block();
  Block* b = second_block();
  if (a->type == 0 || b->type == 0) return false;
  if (!swap_legal(std::abs(first.row - second.row), std::abs(first.column - second.column))) {
    return false;
  }
  BoardServices& services = BoardServices::get();
  if (a->type == b->type && services.forbid_same_type_swaps()) return false;
  services.play_sound("swap");
  // Both positions are read before either action starts, as each becomes the other block's target.
  // The blocks should be at rest, or a position in mid-move would become a resting place.
  const engine::Vec2 a_position = a->getPosition();
  const engine::Vec2 b_position = b->getPosition();
  a->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.2f, b_position)));
  b->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.2f, a_position)));
  // The grid changes at once, so the check that follows the animation sees the new board.
  std::swap(items[first.row][first.column], items[second.row][second.column]);
  // Exchanging the flags back keeps each `visible` value with its cell rather than with the block
  // that moved.
  std::swap(a->visible, b->visible);
  return true;
}
