/*
 * Finds lines of equal blocks and takes them out of play. A check copies the visible types into
 * the scanner, lets the scans append runs to found_lines, and has mark_lines deactivate the blocks
 * of those runs. Deactivated blocks stay in the grid until remove_blocks fades them, or, on a
 * starting board, until initial_check activates them again. line_types gathers one entry per line
 * over successive checks, until the next touch begins.
 */
#include "board/block.h"
#include "board/playing_field.h"

// An empty slot is copied as type 0, which never matches, so a gap breaks a run. Clearing
// found_lines matters because the scans append to it.
void PlayingField::load_types() {
  if (scanner.rows() != rows || scanner.columns() != columns) scanner.resize(rows, columns);
  for (int r = 0; r < rows; ++r) {
    const std::vector<Block*>& row = items[r];
    for (int c = 0; c < columns; ++c) scanner.set_type(r, c, row[c] ? row[c]->type : 0);
  }
  found_lines.clear();
}

// Follows each run by its steps: start (2, 4), steps (1, -1) and length 3 mark (2, 4), (3, 3) and
// (4, 2). The result counts lines, not blocks, so a row crossing a column gives 2.
int PlayingField::mark_lines() {
  for (const LineRun& line : found_lines) {
    int r = line.row;
    int c = line.column;
    for (int i = 0; i < line.length; ++i, r += line.row_step, c += line.column_step) {
      if (Block* block = items[r][c]) block->deactivate();
    }
    line_types.push_back(line.type);
  }
  const int found = static_cast<int>(found_lines.size());
  found_lines.clear();
  return found;
}

int PlayingField::check() { return check_barebones(); }

int PlayingField::check_barebones() {
  // Blocks of a line keep their types until they are removed, so one copy serves every walk and
  // a block where two lines cross counts in both.
  load_types();
  if (horizontal_checking) scanner.scan_rows(blocks_to_break, found_lines);
  if (vertical_checking) scanner.scan_columns(blocks_to_break, found_lines);
  if (major_diagonal_checking) scanner.scan_major_diagonals(blocks_to_break, found_lines);
  if (minor_diagonal_checking) scanner.scan_minor_diagonals(blocks_to_break, found_lines);
  return mark_lines();
}

// Scans rows whatever horizontal_checking says; the three single-direction checks below ignore
// their flags in the same way.
int PlayingField::check_for_rows() {
  load_types();
  scanner.scan_rows(blocks_to_break, found_lines);
  return mark_lines();
}

int PlayingField::check_for_columns() {
  load_types();
  scanner.scan_columns(blocks_to_break, found_lines);
  return mark_lines();
}

int PlayingField::check_for_major_diagonals() {
  load_types();
  scanner.scan_major_diagonals(blocks_to_break, found_lines);
  return mark_lines();
}

int PlayingField::check_for_minor_diagonals() {
  load_types();
  scanner.scan_minor_diagonals(blocks_to_break, found_lines);
  return mark_lines();
}

// With blocks_to_break at 3, the types 2, 2, 2, 5 return false three times; the 5 does not match,
// closes the line of 2s and becomes the start of the next run. The run is kept between calls, even
// past a last cell, so cells must come in walk order and a new walk needs an empty run.
bool PlayingField::process_candidate(Block* block, bool last) {
  if (run.empty() || compare_blocks(block->type, run.back()->type)) {
    run.push_back(block);
    if (!last) return false;
  }
  bool closed = false;
  if (static_cast<int>(run.size()) >= blocks_to_break) {
    for (Block* member : run) member->deactivate();
    line_types.push_back(run.front()->type);
    closed = true;
  }
  run.clear();
  run.push_back(block);
  return closed;
}

bool PlayingField::initial_check(int types) {
  for (int round = 0;; ++round) {
    if (check_barebones() == 0) return true;
    // Rounds count from 0, so the 1000th check that still finds a line is the one that gives up.
    // Before that, every re-roll is checked again, since new types can form new lines.
    const bool give_up = round + 1 >= maxInitialCheckRounds;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        Block* block = items[r][c];
        if (!block->is_inactive()) continue;
        // Giving up leaves the lines on the board but every block in play.
        block->activate(give_up ? block->type : generator.get_type(types));
      }
    }
    if (give_up) return false;
  }
}

int PlayingField::check_for_special_removals() {
  int count = 0;
  for (int r = 0; r < rows; ++r) {
    for (Block* block : items[r]) {
      if (!block->specially_removed) continue;
      block->deactivate();
      ++count;
    }
  }
  return count;
}

// Returns a number of blocks from one group only: if 5 blocks were specially removed, the result
// is 5 and the fading loop does not run.
int PlayingField::remove_blocks(float duration) {
  int count = 0;
  for (int r = 0; r < rows; ++r) {
    for (Block* block : items[r]) count += block->specially_removed ? 1 : 0;
  }
  // A special effect already animates what it consumed; only plain lines fade here.
  if (count != 0) return count;
  for (int r = 0; r < rows; ++r) {
    for (Block* block : items[r]) {
      if (!block->is_inactive()) continue;
      block->remove(duration);
      ++count;
    }
  }
  return count;
}
