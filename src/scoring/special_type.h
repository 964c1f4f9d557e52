#pragma once

// The type codes of the special blocks. A block's type is a character code, and the saved board
// stores exactly these characters; the names are for the code.
struct Special {
  enum Type : int {
    NONE = 0,  // a plain move: no special block, only the chance of a bonus block
    ROW_CLEAR = '1',
    COLUMN_CLEAR = '2',
    COLOUR_CLEAR = '3',
    BLACK_HOLE = '4',
    BONUS = '5',
  };

  static constexpr bool is_special(int type) { return type >= ROW_CLEAR && type <= BONUS; }
};
