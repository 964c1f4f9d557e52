#pragma once

#include <cstddef>
#include <cstdint>

// The saved image of a score calculator. The saved game writes these 40 bytes raw, so the field
// order, widths and padding are part of the file format and must never change.
struct ScoreSave {
  bool types_grow = true;
  uint8_t padding[3] = {0, 0, 0};  // written as zeros so saved files are reproducible
  int32_t number_of_types = 4;
  int32_t multiplier = 1;
  int32_t swaps_left = 0;
  uint64_t score = 0;
  uint64_t naked_score = 0;
  int32_t swapped = 0;
  int32_t destroyed = 0;
};

static_assert(sizeof(ScoreSave) == 40, "ScoreSave is stored as 40 raw bytes");
static_assert(offsetof(ScoreSave, number_of_types) == 4);
static_assert(offsetof(ScoreSave, multiplier) == 8);
static_assert(offsetof(ScoreSave, swaps_left) == 12);
static_assert(offsetof(ScoreSave, score) == 16);
static_assert(offsetof(ScoreSave, naked_score) == 24);
static_assert(offsetof(ScoreSave, swapped) == 32);
static_assert(offsetof(ScoreSave, destroyed) == 36);
