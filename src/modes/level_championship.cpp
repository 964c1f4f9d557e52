#include "modes/level_championship.h"

#include "board/playing_field.h"
#include "level/header.h"
#include "progress/achievement_manager.h"

bool LevelChampionship::init() {
  if (!LevelStandard::init()) return false;
  calculator.swaps_left = calculator.previous_swaps = startingSwaps;
  calculator.user_multiplier = 0;
  data.swaps = startingSwaps;
  header->update_strings();
  return true;
}

// A resumed game rebuilds its calculator from the player's profile; the bought multiplier must
// stay out of it here as it did when the game began.
bool LevelChampionship::init_with_save(const SaveGame& save) {
  if (!LevelStandard::init_with_save(save)) return false;
  calculator.user_multiplier = 0;
  header->update_strings();
  return true;
}

void LevelChampionship::init_field() {
  LevelStandard::init_field();
  field->generator.set_x(RandomGenerator(RandomGenerator::FIXED).get_x());
}

void LevelChampionship::init_header() {
  LevelStandard::init_header();
  header->set_allowed_timer_time(moveTime);
}

void LevelChampionship::onEnterTransitionDidFinish() {
  LevelStandard::onEnterTransitionDidFinish();
  AchievementManager::get_instance()->unlock("Breach");
}
