#pragma once

// A cell of the board: row 0 is the bottom row.
struct IndexPair {
  int row = 0;
  int column = 0;

  bool operator==(const IndexPair& other) const = default;
};
