/*
 * Creates special blocks and carries out their effects when tapped. apply_special relies on
 * process_touch_end having set tapped, previously_tapped and first, and chooses the effect by the
 * tapped block's type. Most effects finish in one tap, but a colour clear takes two: the first
 * only selects it, and the next touch reaches remove_colors through previously_tapped. The effects
 * that remove blocks return the same duration they hand to those blocks, so the wait matches the
 * animation.
 */
#include <algorithm>
#include <cmath>

#include "board/block.h"
#include "board/block_motions.h"
#include "board/board_services.h"
#include "board/playing_field.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/rotate_actions.h"
#include "engine/actions/scale_actions.h"

namespace {

float distance(const engine::Vec2& a, const engine::Vec2& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void PlayingField::activate_special(int special_type) {
  if (special_type == Special::NONE) {
    if (!generator.roll(20)) return;
    special_type = Special::BONUS;
  }
  const int roll = static_cast<int>(generator.get_number(0, 4));
  // special_column is still -1 when create_blocks found no inactive reservoir block to fill, and
  // then there is nothing to turn special.
  if (special_column < 0 || special_column >= columns || rows <= 0) return;
  items[rows - 1][special_column]->activate_special(special_type, roll);
}

float PlayingField::apply_special() {
  // A colour clear selected by the previous touch is settled before anything else. This comes
  // ahead of the null check on tapped because a drag, which leaves tapped null, must still cancel
  // the selection.
  if (previously_tapped && previously_tapped->type == Special::COLOUR_CLEAR) return remove_colors();
  if (!tapped) return 0.0f;
  BoardServices& services = BoardServices::get();
  const int row = first.row;
  const int column = first.column;
  switch (tapped->type) {
    case Special::ROW_CLEAR:
      // first is the tapped block's own cell, since a touch counts as a tap only when it ends in
      // the cell where it began.
      for (int k = 0; k < columns; ++k) items[row][k]->remove_by_row_clear(0.2f, k, column);
      services.play_sound("rowDestroy");
      return 0.2f;
    case Special::COLUMN_CLEAR:
      for (int r = 0; r < rows; ++r) items[r][column]->remove_by_col_clear(0.3f);
      services.play_sound("colDestroy");
      return 0.3f;
    case Special::COLOUR_CLEAR: {
      services.play_sound("clrDestroy_select");
      // Selected: it turns and pulses until the next touch, which picks the colour.
      const float scale = tapped->getScale();
      tapped->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
      // Both targets derive from the scale at the moment of the tap, so the pulse does not drift:
      // from 0.8 it grows to 0.84 and returns to 0.8, three seconds a cycle.
      tapped->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::ScaleTo::create(1.5f, 1.05f * scale), engine::ScaleTo::create(1.5f, scale))));
      return 0.0f;
    }
    case Special::BLACK_HOLE: {
      const engine::Vec2 hole = tapped->getPosition();
      float farthest = 0.0f;
      // The block farthest from a point on the grid is at a corner, so four distances are enough.
      // With 5 rows, 4 columns and the hole at the bottom left, the farthest block is 4 up and 3
      // across, 5 cells away; a block 2 cells off then gets the ratio 0.4.
      for (const Block* corner :
           {items[0][0], items[0][columns - 1], items[rows - 1][0], items[rows - 1][columns - 1]}) {
        farthest = std::max(farthest, distance(hole, corner->getPosition()));
      }
      // Thousands of blocks go into the hole together: one motion moves them all.
      BlackHoleMotion* motion = BlackHoleMotion::create();
      for (int r = 0; r < rows; ++r) {
        for (Block* block : items[r]) {
          // A board of one cell has nothing to draw in: the hole alone goes at once.
          const float ratio =
              farthest > 0.0f ? distance(hole, block->getPosition()) / farthest : 0.0f;
          block->remove_by_black_hole(1.5f, ratio, getContentSize().width, hole, block == tapped,
                                      motion);
        }
      }
      if (!motion->empty()) runAction(motion);
      services.count_black_hole();
      services.play_sound("allDestroy");
      black_hole_animation();
      return 1.5f;
    }
    case Special::BONUS:
      tapped->remove_by_bonus(0.3f);
      services.play_sound("bonus");
      return 0.3f;
    default:
      return 0.0f;
  }
}

float PlayingField::remove_colors() {
  BoardServices& services = BoardServices::get();
  Block* selected = previously_tapped;
  // Done before the branch, so the selected block stops its pulse whether the colour is cleared or
  // the selection cancelled.
  selected->reset_transformations();
  if (!tapped || tapped->is_special()) {
    services.play_sound("clrDestroy_cancel");
    tapped = nullptr;
    return 0.0f;
  }
  const int colour = tapped->type;
  const engine::Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
  const float width = getContentSize().width;
  int count = 0;
  for (int r = 0; r < rows; ++r) {
    for (Block* block : items[r]) {
      if (block->type != colour) continue;
      block->remove_by_color_clear(0.8f, centre, width);
      ++count;
    }
  }
  // The loop misses the colour clear itself, whose type is not the tapped colour, so it is removed
  // and counted here. A colour with a single block therefore ends at a count of 2.
  selected->remove_by_color_clear(0.8f, centre, width);
  ++count;
  // The only block of its colour, picked out with a colour clear.
  if (count == 2) services.unlock_achievement("Colorblind");
  services.play_sound("clrDestroy");
  color_clear_animation();
  // Forgetting the tap keeps process_touch_end from passing it on as previously_tapped at the next
  // touch.
  tapped = nullptr;
  return 0.8f;
}
