#pragma once

#include <cstdint>
#include <vector>

// One line found on the board: `length` cells from (row, column), each step moving by
// (row_step, column_step).
struct LineRun {
  int row;
  int column;
  int row_step;
  int column_step;
  int length;
  int type;
};

// Finds lines on a flat copy of the visible types. The board keeps its blocks as separate sprites
// all over memory; scanning one compact array of types instead keeps a check of a 100 x 100 board
// within a frame's budget. The walks and the rule for closing runs are exactly the board's: a run
// is closed by the first cell that does not match it, or by the walk's last cell when that cell
// joined it; empty cells (type 0) never match.
class LineScanner {
 public:
  // Sizes the copy; allocates only when the board grows.
  void resize(int rows, int columns);
  void set_type(int row, int column, int type) { types[row * columns_ + column] = type; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // Each appends the lines it finds, in walk order, and returns how many it found.
  int scan_rows(int blocks_to_break, std::vector<LineRun>& out) const;
  int scan_columns(int blocks_to_break, std::vector<LineRun>& out) const;
  // Walks going up and to the left, started from the rightmost column, then the bottom row.
  int scan_major_diagonals(int blocks_to_break, std::vector<LineRun>& out) const;
  // Walks going up and to the right, started from the leftmost column, then the bottom row.
  int scan_minor_diagonals(int blocks_to_break, std::vector<LineRun>& out) const;

 private:
  int scan_walk(int row, int column, int row_step, int column_step, int length, int blocks_to_break,
                std::vector<LineRun>& out) const;

  int rows_ = 0;
  int columns_ = 0;
  std::vector<int32_t> types;
};
