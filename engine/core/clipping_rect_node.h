#pragma once

#include "engine/core/node.h"

namespace engine {

// Shows its children only inside a rectangle of its own space: the window of a scroll view.
// Rotation is not supported by the clip; a rotated node clips to its axis-aligned bounds.
class ClippingRectangleNode : public Node {
 public:
  static ClippingRectangleNode* create();
  static ClippingRectangleNode* create(const Rect& clippingRegion);

  void setClippingRegion(const Rect& region) { region_ = region;
    touchDrawing();
  }
  const Rect& getClippingRegion() const { return region_; }
  void setClippingEnabled(bool enabled) { enabled_ = enabled;
    touchDrawing();
  }
  bool isClippingEnabled() const { return enabled_; }

  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 protected:
  ClippingRectangleNode() = default;

 private:
  Rect region_;
  bool enabled_ = true;
};

}  // namespace engine
