#pragma once

#include <string>
#include <vector>

#include "board/block.h"
#include "board/playing_field.h"
#include "level/level.h"
#include "support/board_helpers.h"

// A running level's board as the level and mode cases write and read it: rows of type letters,
// top row first.
namespace level_board {

// Sets the types of a level's board, visible rows top row first, then the reservoir's rows top
// row first (a repeating pattern of four types no line can form in when left out).
inline void set_board(Level& level, const std::vector<std::string>& visible_top_down,
                      const std::vector<std::string>& reservoir_top_down = {}) {
  PlayingField* field = level.get_field();
  const int rows = field->rows;
  for (int r = 0; r < field->total_rows; ++r) {
    for (int c = 0; c < field->columns; ++c) {
      int type = 'e' + (r + 2 * c) % 4;
      if (r<rows&& static_cast<int>(visible_top_down.size())> rows - 1 - r) {
        type = visible_top_down[rows - 1 - r][c];
      } else if (r >= rows && !reservoir_top_down.empty()) {
        type = reservoir_top_down[field->total_rows - 1 - r][c];
      }
      field->items[r][c]->change_type(type);
    }
  }
}

// The visible rows, top row first, '.' for an empty cell.
inline std::vector<std::string> rows(const Level& level) {
  return test_support::visible_rows(*level.get_field());
}

// The centre of a cell in window coordinates, where a finger would touch it.
inline engine::Vec2 cell_centre(const Level& level, int row, int column) {
  return test_support::cell_centre(*level.get_field(), row, column);
}

}  // namespace level_board
