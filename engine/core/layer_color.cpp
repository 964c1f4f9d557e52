/*
 * Fills a rectangle of the layer's size with one colour. The colour is kept as the node's ordinary
 * colour and opacity, so draw() uses the displayed values and follows later changes to them.
 */
#include "engine/core/layer_color.h"

#include "engine/core/quad_writer.h"

namespace engine {

LayerColor* LayerColor::create() {
  auto* layer = new LayerColor();
  return autoreleaseIfInitialised(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
  auto* layer = new LayerColor();
  return autoreleaseIfInitialised(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* layer = new LayerColor();
  return autoreleaseIfInitialised(layer, layer->initWithColor(color, width, height));
}

// Alpha 0 makes a layer without a colour invisible until its opacity is raised.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
  // Calls the base version by name; a plain init() would come back here through the override
  // above.
  if (!Layer::init()) return false;
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  if (!initWithColor(color)) return false;
  // Has to follow the base setup, which sets the window's size.
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const std::uint8_t opacity = getDisplayedOpacity();
  const Size& size = getContentSize();
  if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
  const Color3B& c = getDisplayedColor();
  static const float kNoUV[4] = {0, 0, 0, 0};
  writeQuad(renderer, nullptr, PixelTransform(renderer.getViewTransform(), nodeToWorld), 0, 0,
            size.width, size.height, kNoUV, kNoUV, QuadColor{c.r, c.g, c.b, opacity});
}

}  // namespace engine
