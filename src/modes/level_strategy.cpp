/*
 * Overwrites the swap count the base constructor left with the player's starting swaps plus the
 * bonus, and sets up a header without a timer.
 */
#include "modes/level_strategy.h"

#include "level/header.h"
#include "progress/user_manager.h"

LevelStrategy::LevelStrategy(const LevelData& data, const LevelBools& bools)
    : LevelStandard(data, bools) {
  calculator.swaps_left = UserManager::get_starting_swaps() + swapBonus;
  calculator.previous_swaps = calculator.swaps_left;
}

void LevelStrategy::init_header() {
  header->enable_modules(Header::SWAPS | Header::SCORE | Header::MULTIPLIER);
}
