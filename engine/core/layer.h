#pragma once

#include "engine/core/node.h"

namespace engine {

// A full-window container that screens derive from: anchor (0, 0) at the origin with the
// window's size, so its edges are the window's edges.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

 protected:
  Layer() = default;
};

}  // namespace engine
