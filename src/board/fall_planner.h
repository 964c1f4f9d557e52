#pragma once

#include <cstdint>
#include <vector>

// Works out one column's fall before any block moves. The board's rule is a sequence of passes,
// each walking the column from the bottom and exchanging a block with the one below it at once;
// replaying those passes on a few bytes per cell, and then starting one move per block for the
// cells it travelled, gives the same end state and the same motion as moving every block one cell
// per exchange, at a fraction of the cost on big boards.
class FallPlanner {
 public:
  // What the fall rule needs to know of a block.
  static constexpr uint8_t ACTIVE = 1;
  static constexpr uint8_t FILLED = 2;  // type is not 0

  // True when the upper block should drop below the lower one.
  static bool should_fall(uint8_t upper, uint8_t lower) {
    return ((upper & ACTIVE) && !(lower & ACTIVE)) || ((upper & FILLED) && !(lower & FILLED));
  }

  // Readies the planner for a column of `height` cells whose lowest `visible_rows` are on screen.
  void start_column(int height, int visible_rows);
  void set_state(int row, uint8_t state) { states[row] = state; }
  // Replays the passes. Returns false when the passes would never settle (a filled inactive
  // block next to an empty active one keep changing places); the column is then left as the
  // last replayed pass put it.
  bool plan();

  // After plan(): the old row of the block that ends at `row`.
  int origin(int row) const { return cells[row]; }
  // After plan(), by old row: cells dropped, cells risen, and whether it was shown on the way.
  int dropped(int old_row) const { return down[old_row]; }
  int risen(int old_row) const { return up[old_row]; }
  bool shown(int old_row) const { return show[old_row] != 0; }
  bool moved() const { return any_move; }

 private:
  // The usual column: every cell either in play or removed.
  bool plan_in_play_and_removed();

  int height = 0;
  int visible_rows = 0;
  bool any_move = false;
  std::vector<uint8_t> states;  // by old row
  std::vector<int32_t> cells;   // by current row: old row of the block there
  std::vector<int32_t> down;
  std::vector<int32_t> up;
  std::vector<uint8_t> show;
};
