#pragma once

#include <cstdint>

// How a drag chooses the second cell and which pairs may be swapped. The numbers are the ones a
// level's data and the saved game store; the comments are the names the Custom game shows.
enum class SwappingMode : int32_t {
  BOTH_DIRECTIONS = 0,  // "Both directions": one step along a row or a column
  ONLY_VERTICAL = 1,    // "Only vertical"
  ONLY_HORIZONTAL = 2,  // "Only horizontal"
  DIAGONALS_ONLY = 3,   // "Diagonals only"
  ALL_8_NEIGHBORS = 4,  // "All 8 neighbors"
  COMPLETELY_FREE = 5,  // "Completely free": any two cells
};
