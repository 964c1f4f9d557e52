#include "board/line_scanner.h"

#include <algorithm>

void LineScanner::resize(int rows, int columns) {
  rows_ = std::max(rows, 0);
  columns_ = std::max(columns, 0);
  types.assign(static_cast<size_t>(rows_) * columns_, 0);
}

int LineScanner::scan_walk(int row, int column, int row_step, int column_step, int length,
                           int blocks_to_break, std::vector<LineRun>& out) const {
  const int stride = row_step * columns_ + column_step;
  const int32_t* cells = types.data() + row * columns_ + column;
  // Most walks hold no line at all: find that out without a branch per cell, then walk exactly
  // only the few walks that do. (Lines of one block are possible only below 2.)
  if (blocks_to_break >= 2) {
    int longest = 1;
    int current_run = 1;
    for (int i = 1; i < length; ++i) {
      const int32_t current = cells[i * stride];
      const bool extends = current != 0 && current == cells[(i - 1) * stride];
      current_run = extends ? current_run + 1 : 1;
      longest = current_run > longest ? current_run : longest;
    }
    if (longest < blocks_to_break) return 0;
  }
  int found = 0;
  int run_start = 0;
  int32_t previous = cells[0];
  auto close = [&](int begin, int run_length) {
    out.push_back({row + begin * row_step, column + begin * column_step, row_step, column_step,
                   run_length, cells[begin * stride]});
    ++found;
  };
  for (int i = 1; i < length; ++i) {
    const int32_t current = cells[i * stride];
    if (current != 0 && current == previous) continue;
    if (i - run_start >= blocks_to_break) close(run_start, i - run_start);
    run_start = i;
    previous = current;
  }
  // The last cell closes the run it joined; a last cell that started a run of its own closes
  // nothing (which only matters for lines of a single block).
  const int last_run = length - run_start;
  if ((last_run >= 2 || length == 1) && last_run >= blocks_to_break) close(run_start, last_run);
  return found;
}

int LineScanner::scan_rows(int blocks_to_break, std::vector<LineRun>& out) const {
  int found = 0;
  if (columns_ == 0) return 0;
  for (int r = 0; r < rows_; ++r) found += scan_walk(r, 0, 0, 1, columns_, blocks_to_break, out);
  return found;
}

int LineScanner::scan_columns(int blocks_to_break, std::vector<LineRun>& out) const {
  int found = 0;
  if (rows_ == 0) return 0;
  for (int c = 0; c < columns_; ++c) found += scan_walk(0, c, 1, 0, rows_, blocks_to_break, out);
  return found;
}

int LineScanner::scan_major_diagonals(int blocks_to_break, std::vector<LineRun>& out) const {
  int found = 0;
  if (rows_ == 0 || columns_ == 0) return 0;
  const int last = columns_ - 1;
  for (int r = 0; r < rows_; ++r) {
    found += scan_walk(r, last, 1, -1, std::min(rows_ - r, columns_), blocks_to_break, out);
  }
  for (int k = 0; k <= columns_ - 2; ++k) {
    found += scan_walk(0, k, 1, -1, std::min(rows_, k + 1), blocks_to_break, out);
  }
  return found;
}

int LineScanner::scan_minor_diagonals(int blocks_to_break, std::vector<LineRun>& out) const {
  int found = 0;
  if (rows_ == 0 || columns_ == 0) return 0;
  for (int r = 0; r < rows_; ++r) {
    found += scan_walk(r, 0, 1, 1, std::min(rows_ - r, columns_), blocks_to_break, out);
  }
  for (int k = 1; k <= columns_ - 1; ++k) {
    found += scan_walk(0, k, 1, 1, std::min(rows_, columns_ - k), blocks_to_break, out);
  }
  return found;
}
