#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

// A node's world transform followed by the renderer's view, folded into one affine map so each
// corner of a quad costs four multiplies.
struct PixelTransform {
  float a, b, c, d, tx, ty;
  PixelTransform(const ViewTransform& view, const AffineTransform& m)
      : a(view.a * m.a + view.c * m.b),
        b(view.b * m.a + view.d * m.b),
        c(view.a * m.c + view.c * m.d),
        d(view.b * m.c + view.d * m.d),
        tx(view.a * m.tx + view.c * m.ty + view.tx),
        ty(view.b * m.tx + view.d * m.ty + view.ty) {}
};

struct QuadColor {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Appends the node-space rectangle (x0, y0)-(x1, y1) with corner texture coordinates (bottom-left,
// bottom-right, top-right, top-left); skips it when it falls outside the target. Returns whether
// a quad was written.
bool writeQuad(Renderer& renderer, const std::shared_ptr<TexturePage>& page,
               const PixelTransform& m, float x0, float y0, float x1, float y1, const float (&u)[4],
               const float (&v)[4], QuadColor color);

}  // namespace engine
