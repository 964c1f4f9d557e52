/*
 * Fixes the five combo rows; a row's position is its level, so reordering them changes what steps
 * pay.
 */
#include "scoring/turn.h"

#include "scoring/special_type.h"

const std::array<Combo, 5> Turn::combos = {{
    {" ", 0.0f, Special::NONE, 0},
    {"smallComboText", 0.1f, Special::ROW_CLEAR, 3},
    {"mediumComboText", 0.15f, Special::COLUMN_CLEAR, 5},
    {"largeComboText", 0.2f, Special::COLOUR_CLEAR, 12},
    {"maxComboText", 0.3f, Special::BLACK_HOLE, 25},
}};
