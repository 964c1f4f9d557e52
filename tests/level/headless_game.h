#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "board/block.h"
#include "board/playing_field.h"
#include "engine/core/math.h"
#include "engine/director/director.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_utils.h"
#include "screens/game_start.h"
#include "level/level.h"
#include "progress/achievement_manager.h"

// What every game test stands on: the shipped assets, a throwaway writable folder (a fresh player
// with no saved game), a pinned clock, the phone's window size and the game's start-up hooks, on a
// headless director stepped at 1/60 s.
namespace headless_game {

constexpr float kFrame = 1.0f / 60.0f;

// Prepares the game and returns its writable folder; `tag` names the folder for a person looking.
inline std::filesystem::path set_up(const std::string& tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
  std::filesystem::path writable = mkdtemp(pattern.data());
  auto& files = engine::FileUtils::getInstance();
  files.setWritablePath(writable.string() + "/");
  files.setResourceRoot(TUMBRIX_ASSETS_DIR "/");
  files.setSearchPaths({TUMBRIX_ASSETS_DIR "/"});
  engine::Clock::pin(1'700'000'000'000'000'000LL);
  engine::Director::getInstance()->setWindowSize(engine::Size(432, 768));
  install_game_hooks();
  return writable;
}

inline void remove_folder(const std::filesystem::path& writable) {
  std::error_code ignored;
  std::filesystem::remove_all(writable, ignored);
}

inline void step(int frames) {
  for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
}
inline void wait(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

// The visible rows of a level's board, top row first, '.' for an empty cell.
inline std::vector<std::string> board_rows(const Level& level) {
  const PlayingField* field = level.get_field();
  std::vector<std::string> out;
  for (int r = field->rows - 1; r >= 0; --r) {
    std::string row;
    for (const Block* block : field->items[r]) row += block->type ? char(block->type) : '.';
    out.push_back(row);
  }
  return out;
}

// The centre of a cell of a level's board in window coordinates, where a finger would touch it.
inline engine::Vec2 cell_centre(const Level& level, int row, int column) {
  const float side = Block::spriteDimension;
  return level.get_field()->convertToWorldSpace(
      engine::Vec2((column + 0.5f) * side, (row + 0.5f) * side));
}

inline bool unlocked(const std::string& id) {
  return AchievementManager::get_instance()->check_achievement(id);
}

}  // namespace headless_game
