#pragma once

#include "level/level.h"

// Time Attack: one countdown for the whole game and no swap counting; the highest score when the
// time is up wins. Like every timer of the game the countdown rests while a move plays out, so a
// game is a hundred seconds of the player's own time.
class LevelTimeAttack : public Level {
 public:
  LevelTimeAttack(const LevelData& data, const LevelBools& bools);

  void init_header() override;
  void game_over(float x) override;
  void move_settled() override;

  float get_countdown() const { return countdown; }

 private:
  float countdown = 100.0f;
};
