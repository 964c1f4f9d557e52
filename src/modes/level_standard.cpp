/*
 * Plays with a limited number of swaps and a timer for each move. Running out of time and making
 * moves both lead to game_over_check, which says whether any swap is left.
 */
#include "modes/level_standard.h"

#include "level/header.h"
#include "progress/achievement_manager.h"
#include "progress/user_manager.h"

LevelStandard::LevelStandard(const LevelData& data, const LevelBools& bools) : Level(data, bools) {
  // Set on the level's own copy, so the limit holds whatever flags the caller passed.
  this->bools.swap_limit = true;
}

void LevelStandard::init_header() {
  Level::init_header();
  header->enable_modules(Header::SWAPS | Header::SWAPS_GAINED | Header::BAR);
  header->set_allowed_timer_time(static_cast<float>(UserManager::get_starting_time()));
  header->set_bar_mode(TimerBar::PER_MOVE);
  header->set_timer_function([this] { timer_expired(); });
}

void LevelStandard::timer_expired() {
  calculator.swaps_left -= 1;
  // Copied before the end check, so the level data already shows the lost swap if the game ends
  // here.
  data.swaps = calculator.swaps_left;
  header->update_strings();
  if (game_over_check()) game_over(2.5f);
}

void LevelStandard::reward_swaps() { calculator.add_moves(); }

bool LevelStandard::game_over_check() {
  if (calculator.swaps_left > 0) return false;
  // A player who never gained a swap has made exactly the starting swaps.
  if (calculator.swapped == UserManager::get_starting_swaps()) {
    AchievementManager::get_instance()->unlock("Newbie");
  }
  return true;
}

void LevelStandard::move_settled() { unlock_nine_types_achievements(*this); }

void unlock_nine_types_achievements(Level& level) {
  // Falcon9 also lies behind this test, so a fast game with fewer types earns neither.
  if (level.get_calculator().number_of_types < 9) return;
  AchievementManager::get_instance()->unlock("Cloud9", &level);
  if (level.get_data().elapsed_seconds <= 120.0f) {
    AchievementManager::get_instance()->unlock("Falcon9", &level);
  }
}
