/*
 * Turns a node-space rectangle into one coloured, textured quad in the renderer. The corners are
 * transformed first, then tested against the target, and storage is requested only for a quad that
 * will be filled.
 */
#include "engine/core/quad_writer.h"

#include <algorithm>

namespace engine {

bool writeQuad(Renderer& renderer, const std::shared_ptr<TexturePage>& page,
               const PixelTransform& m, float x0, float y0, float x1, float y1, const float (&u)[4],
               const float (&v)[4], QuadColor color) {
  const float xs[4] = {x0, x1, x1, x0};
  const float ys[4] = {y0, y0, y1, y1};
  float px[4];
  float py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = m.a * xs[i] + m.c * ys[i] + m.tx;
    py[i] = m.b * xs[i] + m.d * ys[i] + m.ty;
  }
  // A turned or mirrored rectangle can have its extremes at any corner, so all four are compared.
  // The resulting box may touch the target when the quad itself does not; such a quad is still
  // written.
  const float minX = std::min(std::min(px[0], px[1]), std::min(px[2], px[3]));
  const float maxX = std::max(std::max(px[0], px[1]), std::max(px[2], px[3]));
  const float minY = std::min(std::min(py[0], py[1]), std::min(py[2], py[3]));
  const float maxY = std::max(std::max(py[0], py[1]), std::max(py[2], py[3]));
  if (!renderer.intersectsTarget(minX, minY, maxX, maxY)) return false;
  Quad* quad = renderer.allocateQuads(page, 1);
  for (int i = 0; i < 4; ++i) {
    Vertex& vertex = quad->v[i];
    vertex.x = px[i];
    vertex.y = py[i];
    vertex.r = color.r;
    vertex.g = color.g;
    vertex.b = color.b;
    vertex.a = color.a;
    vertex.u = u[i];
    vertex.v = v[i];
  }
  return true;
}

}  // namespace engine
