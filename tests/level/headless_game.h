#pragma once

#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>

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
#include "level/level.h"
#include "progress/achievement_manager.h"

// What every game test stands on: the shipped assets, a throwaway writable folder (a fresh player
// with no saved game), a pinned clock and the phone's window size, on a headless director stepped
// at 1/60 s. Each fixture then wires the hooks of its own layer.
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
  return writable;
}

// Makes every write past `bytes` fail as it would on a full disk, for the life of the object.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &old_); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit old_{};
};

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

// Sets the types of a level's board, visible rows top row first, then the reservoir's rows top
// row first (a repeating pattern of four types no line can form in when left out).
inline void set_board(Level& level, const std::vector<std::string>& visible_top_down,
                      const std::vector<std::string>& reservoir_top_down = {}) {
  PlayingField* field = level.get_field();
  const int rows = field->rows;
  for (int r = 0; r < field->total_rows; ++r) {
    for (int c = 0; c < field->columns; ++c) {
      int type = 'e' + (r + 2 * c) % 4;
      if (r < rows && static_cast<int>(visible_top_down.size()) > rows - 1 - r) {
        type = visible_top_down[rows - 1 - r][c];
      } else if (r >= rows && !reservoir_top_down.empty()) {
        type = reservoir_top_down[field->total_rows - 1 - r][c];
      }
      field->items[r][c]->change_type(type);
    }
  }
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
