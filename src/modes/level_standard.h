#pragma once

#include "level/level.h"

// Standard: a budget of swaps, a per-move timer that costs a swap when it runs out, combos that
// pay swaps, and the end when no swap is left.
class LevelStandard : public Level {
 public:
  LevelStandard(const LevelData& data, const LevelBools& bools);

  void init_header() override;
  void reward_swaps() override;
  bool game_over_check() override;
  void move_settled() override;

 protected:
  // The per-move time ran out: one swap is gone, and it may have been the last.
  void timer_expired();
};

// Cloud9 for a board of nine block types in a scored mode (Standard, Championship, Strategy and
// Time Attack), and Falcon9 when it came within the game's first two minutes.
void unlock_nine_types_achievements(Level& level);
