#pragma once

#include "engine/core/layer.h"

namespace engine {

// A solid, possibly translucent rectangle: screen backgrounds, dimmers behind popups.
class LayerColor : public Layer {
 public:
  // The colour's alpha becomes the layer's opacity; the size defaults to the window's.
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  bool init() override;
  bool initWithColor(const Color4B& color);
  bool initWithColor(const Color4B& color, float width, float height);

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  LayerColor() = default;
};

}  // namespace engine
