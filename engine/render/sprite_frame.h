#pragma once

#include <memory>

namespace engine {

class Texture;

// A picture inside a texture: the game's pictures in a theme atlas are frames of one page. The
// frame remembers the untrimmed size, so a trimmed picture still lays out like the original.
class SpriteFrame {
 public:
  // The whole texture as one frame.
  static std::shared_ptr<SpriteFrame> createWithTexture(std::shared_ptr<Texture> texture);
  // rect: x, y, width, height in texture pixels (width/height before rotation); offset: trimmed
  // centre minus source centre (y up); source: the untrimmed size.
  static std::shared_ptr<SpriteFrame> create(std::shared_ptr<Texture> texture, float x, float y,
                                             float width, float height, bool rotated, float offsetX,
                                             float offsetY, float sourceWidth, float sourceHeight);

  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  float getRectX() const { return x_; }
  float getRectY() const { return y_; }
  float getRectWidth() const { return width_; }
  float getRectHeight() const { return height_; }
  bool isRotated() const { return rotated_; }
  float getOffsetX() const { return offsetX_; }
  float getOffsetY() const { return offsetY_; }
  float getOriginalWidth() const { return sourceWidth_; }
  float getOriginalHeight() const { return sourceHeight_; }

  // Texture coordinates of the four corners as drawn (bottom-left, bottom-right, top-right,
  // top-left), with the rotation undone.
  void cornerUVs(float (&u)[4], float (&v)[4]) const;

 private:
  std::shared_ptr<Texture> texture_;
  float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  bool rotated_ = false;
  float offsetX_ = 0, offsetY_ = 0;
  float sourceWidth_ = 0, sourceHeight_ = 0;
};

}  // namespace engine
