/*
 * Builds frames that mark a rectangle of a texture and turns that rectangle into corner
 * coordinates for drawing. Both factories refuse a null texture, so cornerUVs can use texture_
 * unchecked on the frames they return.
 */
#include "engine/render/sprite_frame.h"

#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<SpriteFrame> SpriteFrame::createWithTexture(std::shared_ptr<Texture> texture) {
  if (!texture) return nullptr;
  const auto w = static_cast<float>(texture->getPixelsWide());
  const auto h = static_cast<float>(texture->getPixelsHigh());
  return create(std::move(texture), 0, 0, w, h, false, 0, 0, w, h);
}

std::shared_ptr<SpriteFrame> SpriteFrame::create(std::shared_ptr<Texture> texture, float x, float y,
                                                 float width, float height, bool rotated,
                                                 float offsetX, float offsetY, float sourceWidth,
                                                 float sourceHeight) {
  if (!texture) return nullptr;
  auto frame = std::make_shared<SpriteFrame>();
  frame->texture_ = std::move(texture);
  frame->x_ = x;
  frame->y_ = y;
  frame->width_ = width;
  frame->height_ = height;
  frame->rotated_ = rotated;
  frame->offsetX_ = offsetX;
  frame->offsetY_ = offsetY;
  // A source size of zero or less falls back to the frame's own size before rotation: width 40
  // with sourceWidth 0 gives 40.
  frame->sourceWidth_ = sourceWidth > 0 ? sourceWidth : width;
  frame->sourceHeight_ = sourceHeight > 0 ? sourceHeight : height;
  return frame;
}

void SpriteFrame::cornerUVs(float (&u)[4], float (&v)[4]) const {
  const Texture& t = *texture_;
  if (!rotated_) {
    const float left = t.u(x_), right = t.u(x_ + width_);
    const float top = t.v(y_), bottom = t.v(y_ + height_);
    u[0] = left, v[0] = bottom;
    u[1] = right, v[1] = bottom;
    u[2] = right, v[2] = top;
    u[3] = left, v[3] = top;
  } else {
    // Stored turned clockwise: the picture's bottom-left corner is the page region's top-left.
    const float left = t.u(x_), right = t.u(x_ + height_);
    // On the page the sides swap: x 100, y 50, width 40, height 20 covers x 100 to 120 and y 50 to
    // 90, so the top-left corner as drawn reads from (120, 50).
    const float top = t.v(y_), bottom = t.v(y_ + width_);
    u[0] = left, v[0] = top;
    u[1] = left, v[1] = bottom;
    u[2] = right, v[2] = bottom;
    u[3] = right, v[3] = top;
  }
}

}  // namespace engine
