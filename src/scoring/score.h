#pragma once

#include <cstdint>

// The final result of a game, handed to the game-over screen together with the mode number.
struct Score {
  uint64_t score = 0;
  uint64_t naked_score = 0;
  int swapped = 0;
  int destroyed = 0;
};
