/*
 * Builds the level object for a mode number and initialises it, either as a new game or from a
 * save. Both public paths pick the class in the same table and then pass through a helper that
 * runs the matching init. A null from the table travels through that helper unchanged, so callers
 * test one result for both kinds of failure.
 */
#include "modes/level_factory.h"

#include "level/level.h"
#include "modes/level_championship.h"
#include "modes/level_combo.h"
#include "modes/level_custom.h"
#include "modes/level_freeplay.h"
#include "modes/level_puzzle.h"
#include "modes/level_standard.h"
#include "modes/level_strategy.h"
#include "modes/level_time_attack.h"
#include "modes/level_tutorial.h"
#include "persistence/save_game.h"

Level* LevelFactory::get_level_from_table(int number, const LevelData& data,
                                          const LevelBools& bools) {
  // The numbers are also what saves carry in their level data, so renumbering a case would make an
  // existing save open as another mode.
  switch (number) {
    case 0:
      return new LevelTutorial(data, bools);
    case 1:
      return new LevelStandard(data, bools);
    case 2:
      return new LevelChampionship(data, bools);
    case 3:
      return new LevelPuzzle(data, bools);
    case 4:
      return new LevelCombo(data, bools);
    case 5:
      return new LevelStrategy(data, bools);
    case 6:
      return new LevelTimeAttack(data, bools);
    case 7:
      return new LevelFreeplay(data, bools);
    case 8:
      return new LevelCustom(data, bools);
    case 9:
      return new LevelPuzzleHardcore(data, bools);
    case 10:
      return new LevelComboHardcore(data, bools);
    default:
      return nullptr;
  }
}

Level* LevelFactory::create_level(int number, LevelData data, const LevelBools& bools) {
  // The data came by value, so the caller's record keeps its own mode. It is written before
  // construction so that the level, and later its save, carry the number it was built from.
  data.mode = number;
  return initialize_pointer(get_level_from_table(number, data, bools), number);
}

Level* LevelFactory::create_level_with_save(const SaveGame& save) {
  const LevelData& data = save.data.level_data;
  // The mode comes from the record itself; there is no separate number to disagree with it.
  return initialize_pointer_with_save(get_level_from_table(data.mode, data, save.data.level_bools),
                                      save);
}

// A half-built level that fails is dropped; whatever it handed itself to keeps it until it lets
// go.
Level* LevelFactory::initialize_pointer(Level* level, int) {
  if (!level) return nullptr;
  return engine::autoreleaseIfInitialised(level, level->init());
}

Level* LevelFactory::initialize_pointer_with_save(Level* level, const SaveGame& save) {
  if (!level) return nullptr;
  return engine::autoreleaseIfInitialised(level, level->init_with_save(save));
}
