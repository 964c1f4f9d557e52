#include "modes/level_time_attack.h"

#include "level/header.h"
#include "modes/level_standard.h"
#include "progress/achievement_manager.h"

LevelTimeAttack::LevelTimeAttack(const LevelData& data, const LevelBools& bools)
    : Level(data, bools) {
  demo_seconds = 15;
}

// The timer only runs between moves (a move pauses it), so its end never cuts a move short.
void LevelTimeAttack::init_header() {
  header->enable_modules(Header::BAR | Header::SCORE);
  header->set_bar_mode(TimerBar::WHOLE_GAME);
  header->set_allowed_timer_time(countdown);
  header->set_timer_function([this] {
    header->update_strings();
    game_over(2.5f);
  });
}

void LevelTimeAttack::game_over(float) {
  if (calculator.destroyed >= 350) AchievementManager::get_instance()->unlock("Timelord");
  Level::game_over(2.5f);
}

void LevelTimeAttack::move_settled() { unlock_nine_types_achievements(*this); }
