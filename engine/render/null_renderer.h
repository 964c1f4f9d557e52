#pragma once

#include "engine/render/renderer.h"

namespace engine {

// Headless back end: nodes are visited, transformed and batched exactly as on screen, but nothing
// is rasterised. The recorded frame can still be written as a screenshot through the software
// renderer, so a headless run can leave a picture behind.
class NullRenderer final : public Renderer {
 public:
  NullRenderer(int width = 432, int height = 768) : Renderer(width, height) {}
};

}  // namespace engine
