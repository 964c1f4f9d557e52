#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "support/game_files.h"
#include "support/headless_director.h"
#include "support/temp_folder.h"

class Level;

namespace test_support {

// The whole game on a headless director, the way the desktop program starts it: the shipped assets,
// a throwaway writable folder (a fresh player with no saved game), the pinned clock, the phone's
// window size and the game's start-up hooks. The folder goes with the object.
class HeadlessGame {
 public:
  explicit HeadlessGame(const std::string& tag = "tumbrix-game");
  const TempFolder& writable() const { return writable_; }

 private:
  TempFolder writable_;
};

// The visible rows of a level's board, top row first, '.' for an empty cell.
std::vector<std::string> board_rows(const Level& level);
// The centre of a cell of a level's board in window coordinates.
engine::Vec2 cell_centre(const Level& level, int row, int column);
// Whether the player holds the achievement.
bool unlocked(const std::string& id);

}  // namespace test_support
