#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

class BlockVector;
class PlayingField;

// Boards written and read as text: one row per string, top row first, a block as its type letter
// and '.' for an empty cell.
namespace test_support {

// The visible rows of a grid, top row first.
std::vector<std::string> visible_rows(const BlockVector& grid);
// The hidden reservoir above them, top row first.
std::vector<std::string> reservoir_rows(const BlockVector& grid);
// The visible rows with inactive blocks marked '*'.
std::vector<std::string> inactive_marks(const BlockVector& grid);

// A stored layout (row by row from the bottom, visible rows then the reservoir) from visible rows
// and reservoir rows, both top row first; an empty reservoir becomes a repeating a-d pattern.
std::string layout_of(const std::vector<std::string>& visible_top_down,
                      std::vector<std::string> reservoir_top_down = {});

// The centre of a cell of a board in window coordinates, where a finger would touch it.
engine::Vec2 cell_centre(const PlayingField& field, int row, int column);

// Writes a grey square 24-bit BMP of `side` pixels: a block picture that does not depend on the
// game's assets.
void write_square_bmp(const std::string& path, int side);

}  // namespace test_support
