/*
 * Copies a running level into a SaveGame record and passes it to SaveManager. make_save reads the
 * header and the board directly, so both must exist; save_game checks for them first.
 */
#include "level/level_save_manager.h"

#include "board/block.h"
#include "board/playing_field.h"
#include "level/header.h"
#include "level/level.h"
#include "persistence/save_manager.h"

SaveGame LevelSaveManager::make_save(const Level& level) {
  SaveGame game;
  game.data.score_save = level.get_calculator();
  game.data.level_bools = level.get_bools();
  game.data.level_data = level.get_data();
  // The running clock lives in the header, so its value must replace the one just copied from the
  // level's data.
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
  // One byte per cell, row by row from row 0, with 0 for an empty cell. With 6 columns, row 3,
  // column 2 lands at 3 x 6 + 2 = 20.
  for (int r = 0; r < field.total_rows; ++r) {
    for (const Block* block : field.items[r]) {
      game.field.board += static_cast<char>(block ? block->type : 0);
    }
  }
  return game;
}

bool LevelSaveManager::save_game(const Level* level) {
  // A level without its board has nothing to keep yet, which is no failure.
  if (!level || !level->get_field() || !level->get_header()) return true;
  return SaveManager::save_game(make_save(*level));
}
