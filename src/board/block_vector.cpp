/*
 * Turns a layout string into a grid of blocks, one byte per cell, once its length has passed the
 * check.
 */
#include "board/block_vector.h"

#include <stdexcept>

#include "board/block.h"

bool BlockVector::layout_fits(int columns, int rows, const std::string& layout) {
  if (columns < 0 || rows < 0) return false;
  // Widened before multiplying so a large board cannot overflow int; 8 columns by 10 rows need 160
  // codes.
  const unsigned long long cells = 2ull * static_cast<unsigned long long>(rows) * columns;
  return layout.size() == cells;
}

BlockVector::BlockVector(int columns_, int rows_, const std::string& layout)
    : rows(rows_), total_rows(2 * rows_), columns(columns_) {
  if (!layout_fits(columns_, rows_, layout)) {
    throw std::invalid_argument("board layout holds " + std::to_string(layout.size()) +
                                " cells, a " + std::to_string(columns_) + " x " +
                                std::to_string(rows_) + " board needs " +
                                std::to_string(2ll * rows_ * columns_));
  }
  items.resize(total_rows);
  for (int i = 0; i < total_rows; ++i) {
    items[i].resize(columns);
    // Row 0 takes the first `columns` codes: with 8 columns, row 2, column 3 reads code 19.
    for (int j = 0; j < columns; ++j) {
      // Codes are stored as bytes; read them unsigned so no code turns negative.
      items[i][j] = Block::create(static_cast<unsigned char>(layout[i * columns + j]));
    }
  }
}
