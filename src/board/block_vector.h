#pragma once

#include <string>
#include <vector>

class Block;

// The grid of the board: the visible rows with an equally tall hidden reservoir above them, so a
// fully cleared board refills in one fall. Holds plain pointers; the board node owns the blocks.
class BlockVector {
 public:
  BlockVector() = default;
  BlockVector(int columns, int rows) : rows(rows), total_rows(2 * rows), columns(columns) {}
  // Rebuilds a saved board: one type code per cell, row by row from the bottom, 2 x rows x columns
  // codes in all. A layout of any other length (or a negative size) throws std::invalid_argument
  // before any block is made, so a damaged save can never be read past its end.
  BlockVector(int columns, int rows, const std::string& layout);

  // Whether a layout text describes a whole board of that size.
  static bool layout_fits(int columns, int rows, const std::string& layout);

  Block* at(int row, int column) const { return items[row][column]; }

  std::vector<std::vector<Block*>> items;
  int rows = 0;
  int total_rows = 0;
  int columns = 0;
};
