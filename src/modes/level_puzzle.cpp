/*
 * Runs the puzzle modes: it decides when a board is stuck, works out the closing bonuses and
 * either ends the game or moves on. The end check splits the board into sections of neighbouring
 * non-empty columns and asks moves_available about each, which Hardcore overrides with a stricter
 * rule. Once play is over, game_over calls prepare_score_card, which adds the bonuses to the score
 * and calls advance() for a cleared board. In Hardcore advance() only raises a flag, and its
 * game_over reads that flag afterwards.
 */
#include "modes/level_puzzle.h"

#include <algorithm>
#include <vector>

#include "board/block.h"
#include "board/playing_field.h"
#include "level/header.h"
#include "progress/achievement_manager.h"
#include "progress/format_with_commas.h"

namespace {

std::string with_commas(uint64_t value) {
  return format_with_commas(static_cast<unsigned long long>(value));
}

}  // namespace

LevelPuzzle::LevelPuzzle(const LevelData& data, const LevelBools& bools)
    : LevelTopless(data, bools) {
  advance_flag = false;
  congratulations_enabled = false;
  demo_seconds = 20;
  demo_swaps = 3;
  determine_initial_h_and_w(8);
  determine_stage(2, 32);
}

LevelPuzzle::Bonuses LevelPuzzle::bonuses(int n, int r, int m, int t, uint64_t s) {
  Bonuses b;
  // The difference is held at zero because a negative one would turn into a huge number in the
  // unsigned cast.
  b.remaining = StagedBonus::scaled(static_cast<uint64_t>(std::max(n - r, 0)), s, 0.25);
  // More swaps than a third of the cells earn no swaps bonus at all.
  const int factor = static_cast<int>(n / 3.0) - m;
  // With n = 64 the third is 21, so 10 swaps leave a factor of 11, while 21 or more leave none.
  const uint64_t swaps =
      factor > 0 ? StagedBonus::scaled(static_cast<uint64_t>(factor), s, 0.15) : 0;
  // The swaps bonus can never exceed the remaining blocks bonus, so ending early with few swaps
  // and a full board pays little.
  b.swaps = std::min(b.remaining, swaps);
  b.types = StagedBonus::scaled(s, static_cast<uint64_t>(std::max(t, 0)), 0.15);
  return b;
}

std::string LevelPuzzle::card_text(const Bonuses& b, bool perfect) {
  std::string text = "Remaining Blocks Bonus: " + with_commas(b.remaining) +
                     "\nTotal Swaps Bonus: " + with_commas(b.swaps) +
                     "\nNumber of types Bonus: " + with_commas(b.types);
  if (perfect) text += "\nPerfect Score!\n\nIncreasing stage :)";
  return text;
}

void LevelPuzzle::init_header() {
  Level::init_header();
  header->enable_modules(Header::STAGE);
  header->set_stage(data.stage);
}

bool LevelPuzzle::is_solveable() {
  const int a = type_count('a');
  // The first two stages put a condition on the number of 'a' blocks; a fresh board that fails it
  // is dealt again by LevelTopless::generate_blocks.
  if (data.stage == 0) return a % 2 == 0;
  if (data.stage == 1) return a == 6 || a == 9;
  return true;
}

void LevelPuzzle::game_over(float) {
  // A second call would add the bonuses to the score again.
  if (game_ended) return;
  const std::string text = prepare_score_card();
  create_score_card(text);
  move_finished = true;
  game_ended = true;
}

std::string LevelPuzzle::prepare_score_card() {
  pause_play();
  const int r = remaining_blocks();
  if (r == 1) AchievementManager::get_instance()->unlock("OffByOne", this);
  // All three bonuses are worked out from the score before any of them is added, so their order
  // does not matter.
  const Bonuses b = bonuses(field->rows * field->columns, r, calculator.swapped,
                            calculator.number_of_types, calculator.score);
  const uint64_t sum =
      StagedBonus::saturating_add(StagedBonus::saturating_add(b.remaining, b.swaps), b.types);
  calculator.score = StagedBonus::saturating_add(calculator.score, sum);
  header->update_strings();
  // Comes after the score is final. The count r was taken earlier, so the card text does not
  // depend on what advance() changes.
  if (r == 0) advance();
  return card_text(b, r == 0);
}

bool LevelPuzzle::no_more_moves() const {
  // A column's height is its run of filled cells from row 0 up to the first empty one, which
  // relies on the blocks having settled.
  std::vector<int> heights(static_cast<size_t>(field->columns), 0);
  for (int c = 0; c < field->columns; ++c) {
    int h = 0;
    while (h < field->rows && field->items[h][c]->type != 0) ++h;
    heights[c] = h;
  }
  // Empty columns separate the sections. Heights 2, 0, 1, 3 give columns 0..0 with height 2 and
  // columns 2..3 with height 3; one playable section is enough to go on.
  int c = 0;
  while (c < field->columns) {
    if (heights[c] == 0) {
      ++c;
      continue;
    }
    const int first = c;
    int height = 0;
    for (; c < field->columns && heights[c] >= 1; ++c) height = std::max(height, heights[c]);
    if (moves_available(first, c, height)) return false;
  }
  return true;
}

bool LevelPuzzle::section_too_small(int first, int end, int height) const {
  // Both directions must be too short. With lines of 3, a section 2 wide and 2 high is too small,
  // but one 1 wide and 3 high is not.
  return end - first < field->blocks_to_break && height < field->blocks_to_break;
}

int LevelPuzzle::count_in_section(int t, int first, int end, int height) const {
  int count = 0;
  for (int r = 0; r < height; ++r) {
    // Empty cells have type 0 and so match no letter, which lets the section be scanned as a full
    // rectangle.
    for (int c = first; c < end; ++c) count += field->items[r][c]->type == 'a' + t ? 1 : 0;
  }
  return count;
}

bool LevelPuzzle::moves_available(int first, int end, int height) const {
  if (section_too_small(first, end, height)) return false;
  for (int t = 0; t < calculator.number_of_types; ++t) {
    if (count_in_section(t, first, end, height) >= field->blocks_to_break) return true;
  }
  return false;
}

// --- Puzzle Hardcore ---

LevelPuzzleHardcore::LevelPuzzleHardcore(const LevelData& data, const LevelBools& bools)
    : LevelPuzzle(data, bools) {
  // The parameter hides the member, so this-> is needed to reach the level's own copy.
  this->data.stage = 0;
  determine_initial_h_and_w(10);
  implement_stage(0, 3, 0);
}

void LevelPuzzleHardcore::init_header() {
  header->enable_modules(Header::STAGE);
  header->set_stage(data.stage);
}

bool LevelPuzzleHardcore::less_than_three_of_a_kind_exist(int first, int end, int height) const {
  for (int t = 0; t < calculator.number_of_types; ++t) {
    const int count = count_in_section(t, first, end, height);
    if (count >= 1 && count < field->blocks_to_break) return true;
  }
  return false;
}

bool LevelPuzzleHardcore::moves_available(int first, int end, int height) const {
  if (section_too_small(first, end, height)) return false;
  // One type with too few blocks left means the section cannot be cleared, even if other types
  // could still make lines. With lines of 3, counts of 4 and 2 fail here but pass in plain Puzzle.
  return !less_than_three_of_a_kind_exist(first, end, height);
}

void LevelPuzzleHardcore::game_over(float) {
  if (game_ended) return;
  prepare_score_card();
  // The flag is raised within prepare_score_card when no block is left, so it must be read after
  // that call. The card's text is not used here.
  if (advance_flag) {
    advance_without_game_over();
  } else {
    end_without_score_card();
  }
}
