#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"

namespace engine {

class SpriteFrame;

// A panel picture that keeps its corners and borders as drawn and stretches only its middle, so
// one small picture frames popups and buttons of any size. Cap insets are the stretchable middle
// rectangle in picture pixels (origin top-left); until set, the middle third stretches.
class Scale9Sprite : public Node {
 public:
  static Scale9Sprite* create(const std::string& fileName);
  static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets);
  static Scale9Sprite* createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);

  bool initWithSpriteFrame(std::shared_ptr<SpriteFrame> frame, const Rect& capInsets);

  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return capInsets_; }
  // The picture's own size, whatever the content size it is stretched to.
  Size getOriginalSize() const;
  void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
  bool hasPicture() const { return frame_ != nullptr; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  Scale9Sprite() = default;

 private:
  std::shared_ptr<SpriteFrame> frame_;
  Rect capInsets_;
};

}  // namespace engine
