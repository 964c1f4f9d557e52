/*
 * Deals boards that get no new blocks during play. A fresh board is dealt again until each type
 * can form a line and the mode's own is_solveable agrees, and then the rows above the visible ones
 * are emptied.
 */
#include "modes/level_topless.h"

#include <array>

#include "board/block.h"
#include "board/playing_field.h"
#include "engine/platform/log.h"

void LevelTopless::generate_blocks() {
  Level::generate_blocks();
  regeneration_rounds = 0;
  // The count test comes first, so is_solveable is only asked about boards where each type has
  // enough blocks.
  while (less_than_three_of_each() || !is_solveable()) {
    if (regeneration_rounds == maxRegenerationRounds) {
      engine::log("no fair %dx%d board at stage %d after %d re-deals; the last one is played",
                  data.width, data.height, data.stage, regeneration_rounds);
      break;
    }
    field->regenerate_bottom(calculator.number_of_types);
    ++regeneration_rounds;
  }
  clear_top_half();
}

// Blocks only settle; the next check follows at once, and a cascade earns no special block.
void LevelTopless::create_blocks() {
  cascading = true;
  field->create_empty_blocks();
  block_actions(0.3f);
}

bool LevelTopless::less_than_three_of_each() const {
  std::array<int, 256> counts{};
  for (int r = 0; r < field->rows; ++r) {
    for (const Block* block : field->items[r]) {
      // The cast keeps the index within 0..255, the size of the table.
      if (block) ++counts[static_cast<unsigned char>(block->type)];
    }
  }
  for (int t = 0; t < calculator.number_of_types; ++t) {
    // With lines of 3 and four types, counts of 9, 8, 2 and 5 fail because of the third.
    if (counts['a' + t] < field->blocks_to_break) return true;
  }
  return false;
}

void LevelTopless::clear_top_half() const {
  for (int r = field->rows; r < field->total_rows; ++r) {
    for (Block* block : field->items[r]) {
      if (block) block->change_type(0);
    }
  }
}

int LevelTopless::remaining_blocks() const {
  int count = 0;
  for (int r = 0; r < field->rows; ++r) {
    for (const Block* block : field->items[r]) count += block && block->type != 0 ? 1 : 0;
  }
  return count;
}
