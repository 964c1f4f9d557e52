#include "board/line_scanner.h"

#include <algorithm>

void LineScanner::resize(int rows, int columns) {
  rows_ = std::max(rows, 0);
  columns_ = std::max(columns, 0);
  types.assign(static_cast<size_t>(rows_) * columns_, 0);
}

int LineScanner::scan_walk(int start, int stride, int length, int blocks_to_break,
                           std::vector<LineRun>& out) const {
  const int32_t* cells = types.data() + start;
  int found = 0;
  int run_start = 0;
  int32_t previous = cells[0];
  for (int i = 1; i < length; ++i) {
    const int32_t current = cells[i * stride];
    if (current != 0 && current == previous) continue;
    if (i - run_start >= blocks_to_break) {
      out.push_back({start + run_start * stride, stride, i - run_start, cells[run_start * stride]});
      ++found;
    }
    run_start = i;
    previous = current;
  }
  // The last cell closes the run it joined; a last cell that started a run of its own closes
  // nothing (it only matters for lines of one block).
  const int last_run = length - run_start;
  if ((last_run >= 2 || length == 1) && last_run >= blocks_to_break) {
    out.push_back({start + run_start * stride, stride, last_run, cells[run_start * stride]});
    ++found;
  }
  return found;
}

int LineScanner::scan_rows(int blocks_to_break, std::vector<LineRun>& out) const {
  int found = 0;
  if (columns_ == 0) return 0;
  for (int r = 0; r < rows_; ++r)
    found += scan_walk(r * columns_, 1, columns_, blocks_to_break, out);
  return found;
}

int LineScanner::scan_columns(int blocks_to_break, std::vector<LineRun>& out) const {
  int found = 0;
  if (rows_ == 0) return 0;
  for (int c = 0; c < columns_; ++c) found += scan_walk(c, columns_, rows_, blocks_to_break, out);
  return found;
}

int LineScanner::scan_major_diagonals(int blocks_to_break, std::vector<LineRun>& out) const {
  int found = 0;
  if (rows_ == 0 || columns_ == 0) return 0;
  const int stride = columns_ - 1;  // one row up, one column left
  for (int r = 0; r < rows_; ++r) {
    const int length = std::min(rows_ - r, columns_);
    found += scan_walk(r * columns_ + columns_ - 1, stride, length, blocks_to_break, out);
  }
  for (int k = 0; k <= columns_ - 2; ++k) {
    found += scan_walk(k, stride, std::min(rows_, k + 1), blocks_to_break, out);
  }
  return found;
}

int LineScanner::scan_minor_diagonals(int blocks_to_break, std::vector<LineRun>& out) const {
  int found = 0;
  if (rows_ == 0 || columns_ == 0) return 0;
  const int stride = columns_ + 1;  // one row up, one column right
  for (int r = 0; r < rows_; ++r) {
    found += scan_walk(r * columns_, stride, std::min(rows_ - r, columns_), blocks_to_break, out);
  }
  for (int k = 1; k <= columns_ - 1; ++k) {
    found += scan_walk(k, stride, std::min(rows_, columns_ - k), blocks_to_break, out);
  }
  return found;
}
