#pragma once

#include <cstdint>
#include <vector>

#include "scoring/score.h"
#include "scoring/score_save.h"
#include "scoring/turn.h"

// The score of one running game. It also drives the difficulty: the naked score decides how many
// block types are in play (the level hands number_of_types to the board whenever it makes blocks),
// and every extra type raises the multiplier of later steps.
//
// The data members keep the names the saved game and the level use (swapped, naked_score), so the
// two operations that would share those names are count_swap() and calculate_naked_score().
class ScoreCalculator {
 public:
  ScoreCalculator();
  explicit ScoreCalculator(const ScoreSave& save);
  virtual ~ScoreCalculator() = default;
  ScoreCalculator(const ScoreCalculator&) = default;
  ScoreCalculator& operator=(const ScoreCalculator&) = default;

  ScoreCalculator& operator=(const ScoreSave& save);
  operator ScoreSave() const;
  // The result handed to the game-over screen.
  Score get_score() const;

  // Starts a new check step.
  void reset();
  // Scores the step with the multiplier in force before it.
  void calculate();
  // Scores the step, then sets its combo level, the number of types and the multiplier.
  virtual void update();

  // The score without the share the player's bought multiplier added.
  uint64_t calculate_naked_score() const;
  void set_number_of_types();
  int determine_multiplier() const;
  // A special line's bonus multiplier; also records the line's tier in the turn.
  int determine_special_bonus_multiplier(int type);
  void add_special_combo_multiplier(const std::vector<int>& line_types);

  // A swap was made; it costs one swap only when consume is true. Returns the swaps left.
  int count_swap(bool consume);
  // Pays the current combo's swaps.
  void add_moves();
  // A closing bonus: the naked score gets the amount, the score only the bought multiplier's share.
  void add_bonus(uint64_t amount);

  bool types_grow = true;
  int number_of_types = 4;
  int multiplier = 1;
  int user_multiplier = 0;
  int swaps_left = 0;
  // The swaps before the last change count_swap() or add_moves() made, and how many such changes
  // there have been; a display tells by them whether a change is new.
  int previous_swaps = 0;
  int swap_changes = 0;
  uint64_t score = 0;
  uint64_t naked_score = 0;
  int swapped = 0;
  int destroyed = 0;
  Turn turn;
};
