#pragma once

#include <memory>

#include "engine/core/sprite.h"

namespace engine {

// One character of a label. Besides its own picture it knows its glyph's outline and shadow
// pictures, which the label draws in passes behind all letters so neighbours never overlap.
class LabelLetter : public Sprite {
 public:
  static LabelLetter* create();

  // A glyph picture with where its bottom-left corner sits in the letter's own space.
  struct Layer {
    std::shared_ptr<SpriteFrame> frame;
    float x = 0, y = 0;
  };
  void setGlyph(std::shared_ptr<SpriteFrame> fill, Layer outline, Layer shadow);
  void setTextColor(const Color4B& color) { textColor_ = color;
    touchDrawing();
  }
  const Layer& getOutline() const { return outline_; }
  const Layer& getShadow() const { return shadow_; }

  // Draws a pass behind the glyph in a fixed colour, faded with the letter.
  void drawLayer(Renderer& renderer, const AffineTransform& nodeToWorld, const Layer& layer,
                 const Color4B& color) const;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  LabelLetter() = default;

 private:
  Color4B textColor_{255, 255, 255, 255};
  Layer outline_;
  Layer shadow_;
};

}  // namespace engine
