/*
 * Reads a running level through its const accessors into an ordered JSON object, whose keys keep
 * the order in which they are assigned here.
 */
#include "level/level_dump.h"

#include "board/block.h"
#include "board/playing_field.h"
#include "level/level.h"

nlohmann::ordered_json dump_level(const Level& level) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  const ScoreCalculator& calculator = level.get_calculator();
  out["mode"] = level.get_data().mode;
  nlohmann::ordered_json board = nlohmann::ordered_json::array();
  // A level without a field still gets a "board" key, holding an empty array.
  if (const PlayingField* field = level.get_field()) {
    for (int r = field->rows - 1; r >= 0; --r) {
      std::string row;
      // Only the visible rows are walked, and a block's type is itself the character code written
      // for its cell.
      for (const Block* block : field->items[r]) {
        row += block && block->type != 0 ? static_cast<char>(block->type) : '.';
      }
      board.push_back(row);
    }
  }
  out["board"] = std::move(board);
  out["score"] = calculator.score;
  out["naked_score"] = calculator.naked_score;
  out["swaps_left"] = calculator.swaps_left;
  out["swapped"] = calculator.swapped;
  out["number_of_types"] = calculator.number_of_types;
  out["multiplier"] = calculator.multiplier;
  out["stage"] = level.get_data().stage;
  out["input_enabled"] = level.is_input_enabled();
  out["game_ended"] = level.is_game_ended();
  return out;
}
