#pragma once

#include "engine/core/node.h"

namespace test_support {

// A node's box in window coordinates, compared with half a unit of slack for rounding.
struct Box {
  float left, right, bottom, top;
  bool overlaps(const Box& o) const {
    const float e = 0.5f;
    return left + e < o.right && o.left + e < right && bottom + e < o.top && o.bottom + e < top;
  }
  bool inside(const Box& o) const {
    const float e = 0.5f;
    return left >= o.left - e && right <= o.right + e && bottom >= o.bottom - e && top <= o.top + e;
  }
};

// The node's box in window coordinates (widgets keep their own place; their carrier never moves).
inline Box window_box(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  const engine::Vec2 a =
      parent->convertToWorldSpace(engine::Vec2(node->leftEdge(), node->bottomEdge()));
  const engine::Vec2 b =
      parent->convertToWorldSpace(engine::Vec2(node->rightEdge(), node->topEdge()));
  return {a.x, b.x, a.y, b.y};
}

}  // namespace test_support
