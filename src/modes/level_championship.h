#pragma once

#include "modes/level_standard.h"

// Championship: Standard's rules on the same boards for every player, with none of the bonuses a
// player bought: 10 swaps, a 32-second move timer and no multiplier bonus.
class LevelChampionship : public LevelStandard {
 public:
  static constexpr int startingSwaps = 10;
  static constexpr float moveTime = 32.0f;

  using LevelStandard::LevelStandard;

  bool init() override;
  bool init_with_save(const SaveGame& save) override;
  void init_field() override;
  void init_header() override;
  void onEnterTransitionDidFinish() override;
};
