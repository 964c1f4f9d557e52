#pragma once

#include <cstdint>

// The numbers of one game. The saved game stores this record as raw little-endian bytes, so the
// field order and widths are part of the file format and must not change.
struct LevelData {
  int32_t mode = -1;
  int32_t blocks_to_break = 3;
  int32_t swapping_mode = 0;
  int32_t number_of_types = 4;
  int32_t width = 6;
  int32_t height = 9;
  int32_t timer_time = 10;
  float time_left = 0.0f;
  int32_t swaps = 10;
  float elapsed_seconds = 0.0f;
  int16_t revive_count = -1;  // -1: no extra moves bought yet
  int16_t reserved = 0;
  int32_t stage = 0;
};

// The twelve switches of one game, one byte each in this order; stored raw like LevelData.
struct LevelBools {
  bool top_visible = false;
  bool swapping_unlocked = false;
  bool timer = false;
  bool fixed_time = false;
  bool swap_limit = false;
  bool reward_swaps_enabled = false;
  bool specials_enabled = true;
  bool demo = false;
  bool horizontal_checking = true;
  bool vertical_checking = true;
  bool major_diagonal_checking = false;
  bool minor_diagonal_checking = false;
};

static_assert(sizeof(LevelData) == 48, "LevelData is stored as 48 raw bytes");
static_assert(sizeof(LevelBools) == 12, "LevelBools is stored as 12 raw bytes");
