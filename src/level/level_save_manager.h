#pragma once

#include "persistence/save_game.h"

class Level;

// The level's side of the saved game: the record built from a running level. The file belongs
// to SaveManager; bringing a record back as a level belongs to the modes (LevelLoader), which
// know which level each mode number is.
class LevelSaveManager {
 public:
  // The running level as it would be saved: score, switches, numbers, the timer's value, the
  // board generator's state and the whole grid, the hidden reservoir included.
  static SaveGame make_save(const Level& level);
  // Writes the running level's record; false when the write failed.
  static bool save_game(const Level* level);
};
