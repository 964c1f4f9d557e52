#pragma once

#include "level/level.h"

// Time Attack: one countdown for the whole game and no swap counting; the highest score when the
// time is up wins.
class LevelTimeAttack : public Level {
 public:
  LevelTimeAttack(const LevelData& data, const LevelBools& bools);

  void init_header() override;
  void update(float dt) override;
  bool game_over_check() override { return time_up; }
  void game_over(float x) override;
  void move_settled() override;

  float get_countdown() const { return countdown; }

 private:
  // The countdown reached zero; a move still playing out ends the game once it has settled.
  void time_ran_out();

  float countdown = 100.0f;
  bool time_up = false;
};
