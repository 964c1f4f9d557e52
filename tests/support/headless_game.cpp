/*
 * Assembles the game's test environment in one constructor and gives tests shortcuts to a level's
 * board and the player's achievements. The folder is a member, so it exists before the constructor
 * body hands it to the engine, and the start-up hooks come last, once files, clock and window are
 * set.
 */
#include "support/headless_game.h"

#include "board/playing_field.h"
#include "level/level.h"
#include "progress/achievement_manager.h"
#include "screens/game_start.h"
#include "support/board_helpers.h"

namespace test_support {

HeadlessGame::HeadlessGame(const std::string& tag) : writable_(tag) {
  use_writable_folder(writable_);
  use_shipped_assets();
  pin_clock(kHeadlessGameNs);
  set_window(engine::Size(432, 768));
  install_game_hooks();
}

std::vector<std::string> board_rows(const Level& level) { return visible_rows(*level.get_field()); }

engine::Vec2 cell_centre(const Level& level, int row, int column) {
  return cell_centre(*level.get_field(), row, column);
}

bool unlocked(const std::string& id) {
  return AchievementManager::get_instance()->check_achievement(id);
}

}  // namespace test_support
