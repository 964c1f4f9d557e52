/*
 * Converts boards to and from text so tests can state and compare them, and supplies touch points
 * and a block picture. The grid keeps row 0 at the bottom while the text puts the top row first,
 * so the conversions walk the rows from the highest index down. The visible and reservoir readers
 * share one loop over a half-open row range that splits at grid.rows.
 */
#include "support/board_helpers.h"

#include <cstdint>
#include <fstream>

#include "board/block.h"
#include "board/block_vector.h"
#include "board/playing_field.h"

namespace test_support {

namespace {

std::vector<std::string> rows_of(const BlockVector& grid, int from, int to) {
  std::vector<std::string> out;
  for (int r = to - 1; r >= from; --r) {
    std::string row;
    for (const Block* block : grid.items[r]) row += block->type == 0 ? '.' : char(block->type);
    out.push_back(row);
  }
  return out;
}

}  // namespace

std::vector<std::string> visible_rows(const BlockVector& grid) {
  return rows_of(grid, 0, grid.rows);
}

std::vector<std::string> reservoir_rows(const BlockVector& grid) {
  return rows_of(grid, grid.rows, grid.total_rows);
}

std::vector<std::string> inactive_marks(const BlockVector& grid) {
  std::vector<std::string> out;
  for (int r = grid.rows - 1; r >= 0; --r) {
    std::string row;
    for (const Block* block : grid.items[r]) {
      // Inactivity is tested first, so an inactive block shows '*' whatever its type.
      row += block->is_inactive() ? '*' : block->type == 0 ? '.' : char(block->type);
    }
    out.push_back(row);
  }
  return out;
}

std::string layout_of(const std::vector<std::string>& visible_top_down,
                      std::vector<std::string> reservoir_top_down) {
  const int rows = static_cast<int>(visible_top_down.size());
  const int columns = rows == 0 ? 0 : static_cast<int>(visible_top_down[0].size());
  if (reservoir_top_down.empty()) {
    for (int r = 0; r < rows; ++r) {
      std::string row;
      // Side neighbours differ by two letters and stacked ones by one, so no two touching cells of
      // the filler match: two rows of two give "ac" over "bd".
      for (int c = 0; c < columns; ++c) row += static_cast<char>('a' + (r + 2 * c) % 4);
      reservoir_top_down.push_back(row);
    }
  }
  std::string layout;
  for (int r = rows - 1; r >= 0; --r) layout += visible_top_down[r];
  for (int r = static_cast<int>(reservoir_top_down.size()) - 1; r >= 0; --r) {
    layout += reservoir_top_down[r];
  }
  // Visible {"ab", "cd"} has become "cdab" by now. Empty cells are stored as zero bytes, so the
  // result must be handled by its length, not as a C string.
  for (char& ch : layout) {
    if (ch == '.') ch = '\0';
  }
  return layout;
}

engine::Vec2 cell_centre(const PlayingField& field, int row, int column) {
  const float side = Block::spriteDimension;
  return field.convertToWorldSpace(engine::Vec2((column + 0.5f) * side, (row + 0.5f) * side));
}

void write_square_bmp(const std::string& path, int side) {
  // BMP rows are padded to a multiple of four bytes: a side of 10 needs 30 bytes and takes 32.
  const int row_bytes = (side * 3 + 3) / 4 * 4;
  const uint32_t data_size = row_bytes * side;
  const uint32_t file_size = 54 + data_size;
  std::vector<unsigned char> bytes(file_size, 0);
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, file_size);
  put32(10, 54);
  put32(14, 40);
  put32(18, side);
  put32(22, side);
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, data_size);
  for (uint32_t i = 54; i < file_size; ++i) bytes[i] = 0x80;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace test_support
