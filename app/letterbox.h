#pragma once

#include <algorithm>
#include <cmath>

// Where the game's picture sits in a window of any shape: as large as fits, centred, never
// stretched; the rest of the window is the bars around it.
struct Letterbox {
  float x = 0;  // from the window's left and top edges, in the window's units
  float y = 0;
  float width = 0;
  float height = 0;
  float scale = 1;  // window units per design unit

  static Letterbox fit(float outerWidth, float outerHeight, float designWidth, float designHeight) {
    Letterbox box;
    if (outerWidth <= 0 || outerHeight <= 0 || designWidth <= 0 || designHeight <= 0) return box;
    box.scale = std::min(outerWidth / designWidth, outerHeight / designHeight);
    box.width = designWidth * box.scale;
    box.height = designHeight * box.scale;
    box.x = (outerWidth - box.width) / 2;
    box.y = (outerHeight - box.height) / 2;
    return box;
  }

  // The same box on whole pixels, for a renderer's viewport: the picture never grows past the
  // target, and the bars on either side differ by at most one pixel.
  struct Pixels {
    int x = 0, y = 0, width = 0, height = 0;
  };
  static Pixels fitPixels(int outerWidth, int outerHeight, float designWidth, float designHeight) {
    Letterbox box = fit(static_cast<float>(outerWidth), static_cast<float>(outerHeight),
                        designWidth, designHeight);
    Pixels px;
    px.width = std::clamp(static_cast<int>(std::lround(box.width)), 1, std::max(1, outerWidth));
    px.height = std::clamp(static_cast<int>(std::lround(box.height)), 1, std::max(1, outerHeight));
    px.x = (outerWidth - px.width) / 2;
    px.y = (outerHeight - px.height) / 2;
    return px;
  }
};
