#pragma once

#include <array>
#include <cstdint>

#include "scoring/combo.h"

// The outcome of one check step. A cascade is scored step by step, so every step starts a fresh
// turn and its size alone decides its combo level.
struct Turn {
  // Combo levels 0 (nothing special) to 4 (the largest combos), indexed by level.
  static const std::array<Combo, 5> combos;

  int special_points = 15;  // points for each block consumed by a special effect
  const Combo* combo = &combos[0];
  uint64_t points = 0;  // points of the step before multipliers
  bool small = true;    // too small to congratulate
  int removed = 0;
  int lines = 0;
  int specially_removed = 0;
  int special_multiplier = 1;  // product of the bonus multipliers of the step's special lines
  int special_tier = 0;        // highest tier among the step's special lines

  // The level reached, 0 to 4.
  int combo_level() const { return static_cast<int>(combo - combos.data()); }
};
