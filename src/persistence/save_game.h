#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "level/level_data.h"
#include "scoring/score_save.h"

// The level and score part of a saved game: a fixed block of 112 bytes on disk.
struct SaveData {
  ScoreSave score_save;
  LevelBools level_bools;
  LevelData level_data;
  // The board generator's 32-bit state, zero-extended; -1 means no state.
  int64_t random_state = -1;
};

// The board part of a saved game: its shape, its line rules and one character per cell of the
// whole grid (the hidden upper half included), row by row from grid row 0.
struct SaveField {
  bool encoded = false;  // the board text is scrambled (Championship games)
  int32_t columns = 0;
  int32_t visible_rows = 0;
  int32_t grid_rows = 0;
  // horizontal, vertical, major diagonal, minor diagonal
  std::array<bool, 4> line_checking{true, true, false, false};
  int32_t line_length = 3;
  std::string board;
};

// One game in progress as it is kept on the device.
struct SaveGame {
  SaveData data;
  SaveField field;
};
