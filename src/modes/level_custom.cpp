/*
 * Turns the records of a custom game into a running level. The constructor copies the block types
 * and swaps into the calculator, and init_header picks the header modules and the timer callback
 * from the flags. That callback either ends the whole game or takes one swap for a slow move.
 */
#include "modes/level_custom.h"

#include "board/playing_field.h"
#include "level/header.h"
#include "progress/achievement_manager.h"

LevelCustom::LevelCustom(const LevelData& data, const LevelBools& bools) : Level(data, bools) {
  demo_seconds = 35;
  // Four types is the ordinary start that grows with the score; any other count stays fixed.
  if (data.number_of_types != 4) {
    calculator.types_grow = false;
    calculator.number_of_types = data.number_of_types;
  }
  calculator.swaps_left = data.swaps;
}

bool LevelCustom::init() {
  if (!Level::init()) return false;
  // Checked only after the base init has succeeded; 100 x 100 is the 10,000 cells of the name.
  if (field->rows == 100 && field->columns == 100) {
    AchievementManager::get_instance()->unlock("10k", this);
  }
  return true;
}

void LevelCustom::generate_blocks() {
  // Set before the base class deals, so the custom line length is already in place then.
  field->blocks_to_break = data.blocks_to_break;
  Level::generate_blocks();
}

void LevelCustom::init_header() {
  Level::init_header();
  if (bools.timer) {
    header->enable_modules(Header::BAR);
    header->set_allowed_timer_time(static_cast<float>(data.timer_time));
    if (bools.fixed_time) {
      header->set_bar_mode(TimerBar::WHOLE_GAME);
      header->set_timer_function([this] { game_time_expired(); });
    } else {
      header->set_bar_mode(TimerBar::PER_MOVE);
      header->set_timer_function([this] { move_time_expired(); });
    }
  }
  if (bools.swap_limit) header->enable_modules(Header::SWAPS);
  if (bools.reward_swaps_enabled) header->enable_modules(Header::SWAPS_GAINED);
}

void LevelCustom::game_time_expired() {
  header->update_strings();
  game_over(2.5f);
}

void LevelCustom::move_time_expired() {
  calculator.swaps_left -= 1;
  // The level data holds its own copy of the count, which must follow the calculator's.
  data.swaps = calculator.swaps_left;
  calculator.update();
  header->update_strings();
  if (game_over_check()) game_over(2.5f);
}

void LevelCustom::reward_swaps() {
  if (bools.reward_swaps_enabled) calculator.add_moves();
}

// Without a swap limit this stays false, so slow moves can push the count below zero and play goes
// on.
bool LevelCustom::game_over_check() { return bools.swap_limit && calculator.swaps_left < 1; }

// A game whose rules the player wrote earns nothing lasting.
void LevelCustom::update_stats() {}
