/*
 * Draws one character as up to three quads: its fill through the sprite's own draw(), and its
 * shadow and outline through drawLayer(), which the label calls earlier. The layers share the
 * letter's transform and opacity, so they move and fade with it.
 */
#include "engine/core/label_letter.h"

#include "engine/core/quad_writer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"

namespace engine {

LabelLetter* LabelLetter::create() {
  auto* letter = new LabelLetter();
  return autoreleaseIfInitialised(letter, letter->init());
}

void LabelLetter::setGlyph(std::shared_ptr<SpriteFrame> fill, Layer outline, Layer shadow) {
  touchDrawing();
  if (fill) {
    setSpriteFrame(std::move(fill));
  } else {
    // Clears the picture left from an earlier character; the size is zeroed too, so a letter
    // without a picture takes no room.
    setSpriteFrame(std::shared_ptr<SpriteFrame>());
    setContentSize(Size::ZERO);
  }
  outline_ = std::move(outline);
  shadow_ = std::move(shadow);
}

void LabelLetter::drawLayer(Renderer& renderer, const AffineTransform& nodeToWorld,
                            const Layer& layer, const Color4B& color) const {
  if (!layer.frame || !isVisible()) return;
  // The layer's alpha is scaled by the letter's opacity: 200 at opacity 128 gives 200 * 128 / 255
  // = 100. The node tint is not applied to layers.
  const auto alpha = static_cast<std::uint8_t>(color.a * getDisplayedOpacity() / 255);
  if (alpha == 0) return;
  float u[4], v[4];
  layer.frame->cornerUVs(u, v);
  writeQuad(renderer, layer.frame->getTexture()->getPage(),
            PixelTransform(renderer.getViewTransform(), nodeToWorld), layer.x, layer.y,
            layer.x + layer.frame->getRectWidth(), layer.y + layer.frame->getRectHeight(), u, v,
            QuadColor{color.r, color.g, color.b, alpha});
}

void LabelLetter::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const std::uint8_t opacity = getDisplayedOpacity();
  if (!hasPicture() || opacity == 0) return;
  const Color3B& tint = getDisplayedColor();
  // Text colour and tint multiply per channel, so a white tint leaves the text colour unchanged.
  emitQuad(renderer, nodeToWorld, 0, 0, static_cast<std::uint8_t>(textColor_.r * tint.r / 255),
           static_cast<std::uint8_t>(textColor_.g * tint.g / 255),
           static_cast<std::uint8_t>(textColor_.b * tint.b / 255),
           static_cast<std::uint8_t>(textColor_.a * opacity / 255));
}

}  // namespace engine
