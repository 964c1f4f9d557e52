#pragma once

#include <cstdint>
#include <string>

#include "modes/level_topless.h"

// Combo: any two cells may be swapped and the first move that destroys blocks ends the game; the
// share of the board it cleared is the result, and clearing more than 74 % raises the stage.
class LevelCombo : public LevelTopless {
 public:
  LevelCombo(const LevelData& data, const LevelBools& bools);

  // The cleared share in whole percent, taken in single precision as the stage rule reads it.
  static int cleared_percentage(int n, int r);
  // Grows with the time taken: s x (300 - t seconds left) x 0.15.
  static uint64_t time_bonus(uint64_t s, float t);
  static uint64_t types_bonus(uint64_t s, int t);
  static std::string card_text(uint64_t time, uint64_t types, int n, int r);

  bool init_with_save(const SaveGame& save) override;
  void init_field() override;
  void init_header() override;
  void reward_swaps() override;
  void resume_play() override;
  void game_over(float x) override;
  std::string prepare_score_card() override;

  bool destroying_move_made() const { return combo_move_finished; }

 protected:
  float countdown = 300.0f;
  // A move destroyed blocks; once it has settled the game is judged.
  bool combo_move_finished = false;
};

// Combo Hardcore: Combo boards in a row on one level, without a clock, as long as each move
// clears at least 75 %; the first that does not ends the game with the stage reached as score.
class LevelComboHardcore : public LevelCombo {
 public:
  LevelComboHardcore(const LevelData& data, const LevelBools& bools);

  void init_header() override;
  void advance() override { advance_flag = true; }
  void game_over(float x) override;
};
