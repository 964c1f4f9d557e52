#pragma once

#include "modes/level_standard.h"
#include "modes/mode.h"

// Strategy: Standard's swap budget with 90 extra swaps at the start, no timer and no swaps
// gained, so every move has to count.
class LevelStrategy : public LevelStandard {
 public:
  static constexpr int swapBonus = strategy_swap_bonus;

  LevelStrategy(const LevelData& data, const LevelBools& bools);

  void init_header() override;
  void reward_swaps() override {}
};
