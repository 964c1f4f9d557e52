#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"

namespace engine {

class SpriteFrame;
class Texture;

// A picture in the scene: from a file, from a named atlas frame or from a texture, tinted by its
// colour and faded by its opacity, optionally mirrored. A sprite whose picture is missing or
// broken stays in the scene and draws nothing, so a lost file costs a picture, not the game.
class Sprite : public Node {
 public:
  static Sprite* create();
  static Sprite* create(const std::string& fileName);
  static Sprite* createWithTexture(std::shared_ptr<Texture> texture);
  static Sprite* createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
  static Sprite* createWithSpriteFrameName(const std::string& frameName);

  bool init() override;
  bool initWithFile(const std::string& fileName);
  bool initWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);

  // Shows another picture file; the content size becomes that picture's size.
  void setTexture(const std::string& fileName);
  void setTexture(std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> getTexture() const;
  // Shows an atlas frame; the content size becomes the frame's untrimmed size.
  void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
  void setSpriteFrame(const std::string& frameName);
  const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return frame_; }
  bool hasPicture() const { return frame_ != nullptr; }

  void setFlippedX(bool flipped);
  void setFlippedY(bool flipped);
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  Sprite() = default;
  // Writes the sprite's quad (its picture rectangle in node space) with the given colour; false
  // when it cannot be seen. Label letters reuse this for their shadow and outline passes.
  void emitQuad(Renderer& renderer, const AffineTransform& nodeToWorld, float offsetX,
                float offsetY, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

 private:
  void refreshGeometry();

  std::shared_ptr<SpriteFrame> frame_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  // The picture rectangle in node space and its corner texture coordinates, kept ready so a
  // frame of thousands of blocks does no per-sprite frame arithmetic.
  float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  float u_[4] = {0, 0, 0, 0};
  float v_[4] = {0, 0, 0, 0};
};

}  // namespace engine
