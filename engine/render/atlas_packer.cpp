/*
 * Packs rectangles into full-width shelves stacked from y = 0: insert reuses a shelf that fits,
 * else opens a new one below, and space is never given back.
 */
#include "engine/render/atlas_packer.h"

namespace engine {

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding) {}

bool AtlasPacker::insert(int w, int h, int& outX, int& outY) {
  const int cellW = w + 2 * padding_;
  const int cellH = h + 2 * padding_;
  if (w <= 0 || h <= 0 || cellW > width_ || cellH > height_) return false;
  // The lowest shelf that fits wastes the least height.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    if (shelf.height >= cellH && shelf.cursor + cellW <= width_ &&
        (!best || shelf.height < best->height)) {
      best = &shelf;
    }
  }
  if (!best) {
    if (nextShelfY_ + cellH > height_) return false;
    shelves_.push_back(Shelf{nextShelfY_, cellH, 0});
    nextShelfY_ += cellH;
    best = &shelves_.back();
  }
  // Cursors advance by padded cells: with padding 1, a first 10x10 rectangle lands at (1, 1) and
  // the next at (13, 1).
  outX = best->cursor + padding_;
  outY = best->y + padding_;
  best->cursor += cellW;
  return true;
}

}  // namespace engine
