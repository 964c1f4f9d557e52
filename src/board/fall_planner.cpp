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

bool FallPlanner::plan() {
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
