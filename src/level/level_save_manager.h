#pragma once

#include "persistence/save_game.h"

class Level;

// The level's side of the saved game: the record built from a running level, and the level
// rebuilt from the record. The file itself belongs to SaveManager.
class LevelSaveManager {
 public:
  // The running level as it would be saved: score, switches, numbers, the timer's value, the
  // board generator's state and the whole grid, the hidden reservoir included.
  static SaveGame make_save(const Level& level);
  static void save_game(const Level* level);
  // The saved game as a running level, or null when there is none or it is damaged (a damaged
  // file is deleted). The caller puts the level into a scene.
  static Level* load_game();
  // load_game() followed by the revive step: 10 swaps and a fresh timer.
  static Level* load_game_revive();
  // Whether a loaded record describes a board the level can rebuild: the board's shape agrees
  // with the level's numbers and the mode is one the factory builds.
  static bool fits_level(const SaveGame& game);
};
