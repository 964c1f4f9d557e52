#pragma once

#include <cstdint>

// The line rules of a board. The saved game stores these eight bytes as they are, so the order
// and widths must not change.
struct PlayingFieldData {
  bool horizontal_checking = true;
  bool vertical_checking = true;
  bool major_diagonal_checking = false;
  bool minor_diagonal_checking = false;
  int32_t blocks_to_break = 3;  // shortest run of equal blocks that counts as a line
};

static_assert(sizeof(PlayingFieldData) == 8, "PlayingFieldData is stored as 8 raw bytes");
