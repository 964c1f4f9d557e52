/*
 * Box and matrix arithmetic too long for the header, returning new values and leaving the operands
 * unchanged.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace engine {

// An empty rectangle still counts as a point: joining {0, 0, 0, 0} with {10, 10, 5, 5} gives {0,
// 0, 15, 15}.
Rect Rect::unionWithRect(const Rect& r) const {
  float minX = std::min(getMinX(), r.getMinX());
  float minY = std::min(getMinY(), r.getMinY());
  float maxX = std::max(getMaxX(), r.getMaxX());
  float maxY = std::max(getMaxY(), r.getMaxY());
  return {minX, minY, maxX - minX, maxY - minY};
}

// All four corners are mapped because rotation or a negative scale can make any of them the
// extreme one.
Rect AffineTransform::apply(const Rect& r) const {
  Vec2 p0 = apply(Vec2(r.getMinX(), r.getMinY()));
  Vec2 p1 = apply(Vec2(r.getMaxX(), r.getMinY()));
  Vec2 p2 = apply(Vec2(r.getMinX(), r.getMaxY()));
  Vec2 p3 = apply(Vec2(r.getMaxX(), r.getMaxY()));
  float minX = std::min({p0.x, p1.x, p2.x, p3.x});
  float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
  float minY = std::min({p0.y, p1.y, p2.y, p3.y});
  float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
  return {minX, minY, maxX - minX, maxY - minY};
}

// Order matters: translation(10, 0) followed by scaling(2, 2) has tx = 20, the reverse order has
// tx = 10.
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
  return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
          c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::invert() const {
  float det = a * d - b * c;
  if (det == 0) return {};  // a node scaled to zero has no inverse; identity keeps callers sane
  float inv = 1.0f / det;
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
