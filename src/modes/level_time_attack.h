#pragma once

#include "level/level.h"

// Time Attack: one countdown for the whole game and no swap counting; the highest score when the
// time is up wins.
class LevelTimeAttack : public Level {
 public:
  LevelTimeAttack(const LevelData& data, const LevelBools& bools);

  void init_header() override;
  void game_over(float x) override;

  float get_countdown() const { return countdown; }

 private:
  float countdown = 100.0f;
};
