#include "board/fall_planner.h"

#include <algorithm>
#include <numeric>

void FallPlanner::start_column(int height_, int visible_rows_) {
  height = std::max(height_, 0);
  visible_rows = visible_rows_;
  any_move = false;
  states.assign(height, 0);
  cells.resize(height);
  std::iota(cells.begin(), cells.end(), 0);
  down.assign(height, 0);
  up.assign(height, 0);
  show.assign(height, 0);
}

bool FallPlanner::plan_in_play_and_removed() {
  constexpr uint8_t in_play = ACTIVE | FILLED;
  int blocks = 0;
  for (int r = 0; r < height; ++r) {
    if (states[r] == in_play) ++blocks;
  }
  // With only blocks in play and removed blocks the passes sort the column stably: blocks drop
  // by the removed blocks below them, removed blocks rise by the blocks above them.
  int removed_below = 0;
  int blocks_below = 0;
  for (int r = 0; r < height; ++r) {
    if (states[r] == in_play) {
      const int final_row = r - removed_below;
      down[r] = removed_below;
      show[r] = removed_below > 0 && final_row < visible_rows ? 1 : 0;
      cells[final_row] = r;
      ++blocks_below;
    } else {
      up[r] = blocks - blocks_below;
      cells[r + up[r]] = r;
      ++removed_below;
      if (up[r] > 0) any_move = true;
    }
  }
  return true;
}

bool FallPlanner::plan() {
  bool simple = true;
  for (int r = 0; r < height && simple; ++r) {
    simple = states[r] == (ACTIVE | FILLED) || states[r] == 0;
  }
  if (simple) return plan_in_play_and_removed();
  // Every column that can settle does so within `height` passes that exchange something: each
  // such pass carries the lightest block it meets to its final place, like a bubble sort.
  int start = 1;
  for (int pass = 0; pass <= height; ++pass) {
    int first_exchange = -1;
    for (int r = start; r < height; ++r) {
      const int upper = cells[r];
      const int lower = cells[r - 1];
      if (!should_fall(states[upper], states[lower])) continue;
      if (r <= visible_rows) show[upper] = 1;
      ++down[upper];
      ++up[lower];
      cells[r] = lower;
      cells[r - 1] = upper;
      if (first_exchange < 0) first_exchange = r;
    }
    if (first_exchange < 0) return true;
    any_move = true;
    // Nothing below the first exchange changed, so the next pass can start just under it.
    start = std::max(1, first_exchange - 1);
  }
  return false;
}
