/*
 * Turns the blocks removed in one check step into points and lets the resulting score steer the
 * difficulty. A step starts with reset(), its counts are put into the public turn from outside,
 * and update() then scores it and picks the combo, the number of types and the next multiplier.
 * add_moves() pays the combo update() chose, so it has to run before the next reset(). The score
 * and the swap and block counters stop at their type's limits.
 */
#include "scoring/score_calculator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scoring/scoring_services.h"
#include "scoring/special_type.h"

namespace {

struct SpecialBonus {
  int multiplier;
  int tier;
};

// Bonus of a line made of one special type; 0 tier means the line is not special.
SpecialBonus special_bonus(int type) {
  switch (type) {
    case Special::ROW_CLEAR:
      return {2, 1};
    case Special::COLUMN_CLEAR:
      return {4, 2};
    case Special::COLOUR_CLEAR:
      return {6, 3};
    case Special::BLACK_HOLE:
      return {10, 4};
    case Special::BONUS:
      return {50, 5};
    default:
      return {1, 0};
  }
}

// Counters come from saved games a player can edit, so they may already stand at a limit: they
// stop there instead of overflowing.
int saturating_add(int value, int amount) {
  int sum = 0;
  if (__builtin_add_overflow(value, amount, &sum)) {
    return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  }
  return sum;
}

uint64_t saturating_add(uint64_t value, uint64_t amount) {
  uint64_t sum = 0;
  return __builtin_add_overflow(value, amount, &sum) ? std::numeric_limits<uint64_t>::max() : sum;
}

uint64_t saturating_multiply(uint64_t value, uint64_t factor) {
  uint64_t product = 0;
  return __builtin_mul_overflow(value, factor, &product) ? std::numeric_limits<uint64_t>::max()
                                                          : product;
}

// A multiplier below zero (from a damaged profile) earns nothing rather than wrapping.
uint64_t non_negative(int value) { return value > 0 ? static_cast<uint64_t>(value) : 0; }

// Lines outrank blocks: three lines give level 2 however few blocks went, and below that the block
// count decides. Four lines with 13 blocks give 3, with 14 blocks 4; one line of 5 blocks gives 1,
// of 8 blocks 2. small is true only at level 0.
int combo_level(int lines, int removed, bool& small) {
  small = false;
  if (lines >= 4) return removed > 13 ? 4 : 3;
  if (lines == 3) return 2;
  if (removed > 7) return 2;
  if (removed > 4) return 1;
  small = true;
  return 0;
}

}  // namespace

ScoreCalculator::ScoreCalculator() {
  // reset() leaves small and special_points untouched, so they get their starting values here.
  turn.small = true;
  turn.special_points = 15;
  reset();
  const ScoringServices& services = ScoringServices::get();
  user_multiplier = services.user_multiplier();
  swaps_left = previous_swaps = services.starting_swaps();
}

// The delegated constructor fetches the bought multiplier, which a save does not hold; the save
// then replaces the starting swaps.
ScoreCalculator::ScoreCalculator(const ScoreSave& save) : ScoreCalculator() { *this = save; }

ScoreCalculator& ScoreCalculator::operator=(const ScoreSave& save) {
  types_grow = save.types_grow;
  number_of_types = save.number_of_types;
  multiplier = save.multiplier;
  swaps_left = previous_swaps = save.swaps_left;
  ++swap_changes;
  score = save.score;
  naked_score = save.naked_score;
  swapped = save.swapped;
  destroyed = save.destroyed;
  return *this;
}

ScoreCalculator::operator ScoreSave() const {
  ScoreSave save;
  save.types_grow = types_grow;
  save.number_of_types = number_of_types;
  save.multiplier = multiplier;
  save.swaps_left = swaps_left;
  save.score = score;
  save.naked_score = naked_score;
  save.swapped = swapped;
  save.destroyed = destroyed;
  return save;
}

Score ScoreCalculator::get_score() const { return Score{score, naked_score, swapped, destroyed}; }

void ScoreCalculator::reset() {
  turn.removed = 0;
  turn.lines = 0;
  turn.specially_removed = 0;
  turn.points = 0;
  turn.combo = &Turn::combos[0];
  turn.special_tier = 0;
  turn.special_multiplier = 1;
}

void ScoreCalculator::calculate() {
  destroyed = saturating_add(destroyed, turn.removed);
  // Blocks taken by a special effect replace the cube formula: 6 of them at 15 points give 90.
  // Otherwise 4 removed blocks with a special multiplier of 2 give 64 * 2 = 128.
  if (turn.specially_removed > 0) {
    turn.points = static_cast<uint64_t>(turn.specially_removed) * turn.special_points;
  } else {
    const double cube = std::pow(static_cast<double>(turn.removed), 3.0);
    turn.points = static_cast<uint64_t>(cube * turn.special_multiplier);
  }
  score = saturating_add(
      score, saturating_multiply(turn.points, non_negative(saturating_add(multiplier, user_multiplier))));
  naked_score = calculate_naked_score();
}

void ScoreCalculator::update() {
  // The order matters: calculate() needs the old multiplier and refreshes naked_score, which
  // set_number_of_types() reads, and the new multiplier follows from the type count. A step that
  // lifts naked_score to 2500 gives 5 types, so multiplier 2 first counts in the next step.
  calculate();
  const int level = combo_level(turn.lines, turn.removed, turn.small);
  turn.combo = &Turn::combos[level];
  if (types_grow) set_number_of_types();
  multiplier = determine_multiplier();
}

uint64_t ScoreCalculator::calculate_naked_score() const {
  const int total = multiplier + user_multiplier;
  if (total <= 0) return score;  // no share can be told apart without a multiplier
  const double whole = static_cast<double>(score);
  // With a multiplier of 2, a bought one of 3 and a score of 1000, the bought share is 600 and 400
  // remain.
  return static_cast<uint64_t>(whole - whole * user_multiplier / total);
}

void ScoreCalculator::set_number_of_types() {
  if (naked_score >= 100000) {
    number_of_types = 9;
  } else if (naked_score >= 50000) {
    number_of_types = 8;
  } else if (naked_score >= 20000) {
    number_of_types = 7;
  } else if (naked_score >= 10000) {
    number_of_types = 6;
  } else if (naked_score >= 2500) {
    number_of_types = 5;
  } else {
    number_of_types = 4;
  }
}

int ScoreCalculator::determine_multiplier() const {
  switch (number_of_types) {
    case 5:
      return 2;
    case 6:
      return 3;
    case 7:
      return 4;
    case 8:
      return 5;
    case 9:
      return 10;
    default:
      return 1;
  }
}

int ScoreCalculator::determine_special_bonus_multiplier(int type) {
  const SpecialBonus bonus = special_bonus(type);
  if (bonus.tier > 0) turn.special_tier = bonus.tier;
  return bonus.multiplier;
}

void ScoreCalculator::add_special_combo_multiplier(const std::vector<int>& line_types) {
  int highest = 0;
  for (int type : line_types) {
    turn.special_multiplier *= determine_special_bonus_multiplier(type);
    highest = std::max(highest, special_bonus(type).tier);
  }
  // The loop leaves the tier of the last special line, so the highest replaces it here. Types '3'
  // and '1' multiply the points by 6 * 2 = 12 and end with tier 3.
  turn.special_tier = highest;
}

int ScoreCalculator::count_swap(bool consume) {
  previous_swaps = swaps_left;
  ++swap_changes;
  if (consume) swaps_left = saturating_add(swaps_left, -1);
  swapped = saturating_add(swapped, 1);
  return swaps_left;
}

void ScoreCalculator::add_moves() {
  previous_swaps = swaps_left;
  ++swap_changes;
  swaps_left = saturating_add(swaps_left, turn.combo->swaps);
  // Rescued from the very last swap by the biggest combo.
  if (previous_swaps == 0 && swaps_left >= 25) {
    ScoringServices::get().unlock_achievement("Close");
  }
}

void ScoreCalculator::add_bonus(uint64_t amount) {
  score = saturating_add(score, saturating_multiply(amount, non_negative(user_multiplier)));
  // calculate() derives naked_score from the score again, so a bonus belongs after the last scored
  // step.
  naked_score = saturating_add(naked_score, amount);
}
