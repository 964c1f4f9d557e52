#pragma once

#include "engine/core/node.h"

namespace engine {

// The root of one screen's scene graph; the director runs exactly one at a time. A scene covers
// the whole window: anchor (0, 0), position (0, 0), content size the window size.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

 protected:
  Scene() = default;
};

}  // namespace engine
