#include "scoring/turn.h"

const std::array<Combo, 5> Turn::combos = {{
    {" ", 0.0f, 0, 0},
    {"smallComboText", 0.1f, '1', 3},
    {"mediumComboText", 0.15f, '2', 5},
    {"largeComboText", 0.2f, '3', 12},
    {"maxComboText", 0.3f, '4', 25},
}};
