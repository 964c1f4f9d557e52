#include "modes/level_time_attack.h"

#include "level/header.h"
#include "modes/level_standard.h"
#include "progress/achievement_manager.h"

LevelTimeAttack::LevelTimeAttack(const LevelData& data, const LevelBools& bools)
    : Level(data, bools) {
  demo_seconds = 15;
}

void LevelTimeAttack::init_header() {
  header->enable_modules(Header::BAR | Header::SCORE);
  header->set_bar_mode(TimerBar::WHOLE_GAME);
  header->set_allowed_timer_time(countdown);
  header->set_timer_function([this] { time_ran_out(); });
}

// The level rests its timer while a move plays out, which suits a time per move; the one
// countdown of this mode keeps running, so a game lasts its hundred seconds however busy the
// player keeps the board.
void LevelTimeAttack::update(float dt) {
  Level::update(dt);
  if (time_up || game_ended || header->timer_running()) return;
  if (TimerBar* bar = header->get_timer_bar()) bar->update(dt);
}

void LevelTimeAttack::time_ran_out() {
  if (time_up) return;
  time_up = true;
  header->update_strings();
  if (move_finished) game_over(2.5f);
}

void LevelTimeAttack::game_over(float) {
  if (calculator.destroyed >= 350) AchievementManager::get_instance()->unlock("Timelord");
  Level::game_over(2.5f);
}

void LevelTimeAttack::move_settled() { unlock_nine_types_achievements(*this); }
