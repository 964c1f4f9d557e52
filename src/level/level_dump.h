#pragma once

#include <nlohmann/json.hpp>

class Level;

// The level part of a screen dump, as the end-to-end scripts read it: the mode, the visible
// board from the top row down ('.' for an empty cell), the score state and the level's flags.
nlohmann::ordered_json dump_level(const Level& level);
