#pragma once

#include "level/level.h"

// Freeplay: no timer, no swap counting, no end; the player leaves when they like.
class LevelFreeplay : public Level {
 public:
  using Level::Level;

  // Freeplay's swaps also count towards its own lifetime total.
  void update_stats() override { record_move_step(2); }
};
