#pragma once

#include "level/level_data.h"

class Level;
struct SaveGame;

// Turns a mode number and the level parameters into the running level of that mode.
class LevelFactory {
 public:
  // Allocates the mode's level class without initialising it; null for a mode number whose level
  // this build does not have (outside 0..10, or a mode still to come).
  static Level* get_level_from_table(int number, const LevelData& data, const LevelBools& bools);
  // A new game of the mode: the mode number is forced into the data, the level is initialised
  // and handed to the release pool. Null when the mode has no level or initialisation fails.
  static Level* create_level(int number, LevelData data, const LevelBools& bools);
  // The saved game's level, restored instead of started.
  static Level* create_level_with_save(const SaveGame& save);

 private:
  static Level* initialize_pointer(Level* level, int number);
  static Level* initialize_pointer_with_save(Level* level, const SaveGame& save);
};
