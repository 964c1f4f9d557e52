/*
 * Reads a saved game, checks that its numbers agree with each other and has the factory rebuild
 * the level. A refusal while reading is passed on with its reason, while one found in restore also
 * deletes the save.
 */
#include "modes/level_loader.h"

#include "board/block_vector.h"
#include "level/level.h"
#include "modes/level_factory.h"

LoadedLevel LevelLoader::load_game() {
  SaveLoad loaded = SaveManager::read_game();
  if (!loaded.game) return {nullptr, loaded.refusal, loaded.reason};
  return restore(*loaded.game);
}

Level* LevelLoader::load_game_revive() {
  Level* level = load_game().level;
  if (level) level->revive();
  return level;
}

LoadedLevel LevelLoader::restore(const SaveGame& game) {
  // The check comes first, so a level is never built from a board of the wrong shape.
  Level* level = fits_level(game) ? LevelFactory::create_level_with_save(game) : nullptr;
  if (level) return {level, SaveRefusal::none, ""};
  SaveManager::delete_save();
  return {nullptr, SaveRefusal::unfit, "save does not fit a level"};
}

bool LevelLoader::fits_level(const SaveGame& game) {
  const LevelData& data = game.data.level_data;
  const SaveField& field = game.field;
  // The grid is twice the visible height: a level 8 high needs 8 visible rows and 16 grid rows.
  return data.mode >= 0 && data.mode <= 10 && data.width > 0 && data.height > 0 &&
         field.columns == data.width && field.visible_rows == data.height &&
         field.grid_rows == 2 * data.height && game.data.score_save.number_of_types >= 1 &&
         field.line_length >= 1 && BlockVector::layout_fits(data.width, data.height, field.board);
}
