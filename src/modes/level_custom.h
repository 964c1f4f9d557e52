#pragma once

#include "level/level.h"

// The custom game: every rule comes from the set-up screen's records. Its moves add nothing to
// the lifetime statistics or the experience, and it counts plays but no lifetime games.
class LevelCustom : public Level {
 public:
  LevelCustom(const LevelData& data, const LevelBools& bools);

  bool init() override;
  void generate_blocks() override;
  void init_header() override;
  void reward_swaps() override;
  bool game_over_check() override;
  void update_stats() override;

 private:
  // The per-move time ran out: one swap is gone, and with a swap limit it may have been the last.
  void move_time_expired();
  void game_time_expired();
};
