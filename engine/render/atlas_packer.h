#pragma once

#include <vector>

namespace engine {

// Finds room for rectangles on one atlas page, row by row ("shelves"). Pictures of the game come
// in a few sizes, so shelves waste little and packing stays trivially fast.
class AtlasPacker {
 public:
  AtlasPacker(int width, int height, int padding);
  // Reserves a w x h rectangle (plus padding on every side); false when the page is full.
  bool insert(int w, int h, int& outX, int& outY);

 private:
  struct Shelf {
    int y;
    int height;
    int cursor;
  };
  int width_;
  int height_;
  int padding_;
  int nextShelfY_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace engine
