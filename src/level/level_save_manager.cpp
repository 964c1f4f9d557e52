#include "level/level_save_manager.h"

#include <stdexcept>

#include "board/block.h"
#include "board/playing_field.h"
#include "level/header.h"
#include "level/level.h"
#include "modes/level_factory.h"
#include "persistence/save_manager.h"

SaveGame LevelSaveManager::make_save(const Level& level) {
  SaveGame game;
  game.data.score_save = level.get_calculator();
  game.data.level_bools = level.get_bools();
  game.data.level_data = level.get_data();
  game.data.level_data.time_left = level.get_header()->get_time();
  const PlayingField& field = *level.get_field();
  game.data.random_state = static_cast<int64_t>(field.generator.get_x());
  game.field.columns = field.columns;
  game.field.visible_rows = field.rows;
  game.field.grid_rows = field.total_rows;
  game.field.line_checking = {field.horizontal_checking, field.vertical_checking,
                              field.major_diagonal_checking, field.minor_diagonal_checking};
  game.field.line_length = field.blocks_to_break;
  game.field.board.reserve(static_cast<size_t>(field.columns) * field.total_rows);
  for (int r = 0; r < field.total_rows; ++r) {
    for (const Block* block : field.items[r]) {
      game.field.board += static_cast<char>(block ? block->type : 0);
    }
  }
  return game;
}

void LevelSaveManager::save_game(const Level* level) {
  if (!level || !level->get_field() || !level->get_header()) return;
  SaveManager::save_game(make_save(*level));
}

bool LevelSaveManager::fits_level(const SaveGame& game) {
  const LevelData& data = game.data.level_data;
  const SaveField& field = game.field;
  return data.mode >= 0 && data.mode <= 10 && data.width > 0 && data.height > 0 &&
         field.columns == data.width && field.visible_rows == data.height &&
         field.grid_rows == 2 * data.height && game.data.score_save.number_of_types >= 1 &&
         field.line_length >= 1 && BlockVector::layout_fits(data.width, data.height, field.board);
}

Level* LevelSaveManager::load_game() {
  SaveGame game;
  try {
    game = SaveManager::load();
  } catch (const std::runtime_error&) {
    return nullptr;
  }
  if (!SaveManager::check_save(game)) return nullptr;
  if (!fits_level(game)) {
    SaveManager::delete_save();
    return nullptr;
  }
  return LevelFactory::create_level_with_save(game);
}

Level* LevelSaveManager::load_game_revive() {
  Level* level = load_game();
  if (level) level->revive();
  return level;
}
