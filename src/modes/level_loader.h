#pragma once

#include <string>

#include "persistence/save_manager.h"

class Level;

// A saved game brought back as a running level, or why it could not be.
struct LoadedLevel {
  Level* level = nullptr;  // in the release pool; the caller puts it into a scene
  SaveRefusal refusal = SaveRefusal::none;
  std::string reason;
};

// Restores the saved game through the level factory, which knows each mode's level. Every
// refusal but a missing file deletes the file, so a damaged save is reported once and never
// retried; what the player sees of a refusal is the caller's business.
class LevelLoader {
 public:
  // One read of the file, then restore().
  static LoadedLevel load_game();
  // load_game() followed by the revive step: 10 swaps and a fresh timer. Null when it fails.
  static Level* load_game_revive();
  // The level of a record already read: refused (and the file deleted) when the record does not
  // fit a level or its mode has none.
  static LoadedLevel restore(const SaveGame& game);
  // Whether a record describes a board the level can rebuild: the board's shape agrees with the
  // level's numbers and the mode is one the factory knows.
  static bool fits_level(const SaveGame& game);
};
