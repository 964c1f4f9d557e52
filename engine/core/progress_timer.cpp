/*
 * Draws a cut-out of a sprite's picture whose size follows a percentage. The setters clamp and
 * store their input, getVisibleFraction turns percentage, midpoint and change rate into a
 * rectangle of fractions, and draw applies those fractions to both the picture's corners and its
 * texture coordinates, so the picture is cropped and not squeezed. The sprite is only a source of
 * frame, colour and opacity; its own position and scale are not read.
 */
#include "engine/core/progress_timer.h"

#include <algorithm>

#include "engine/core/sprite.h"
#include "engine/core/quad_writer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  auto* timer = new ProgressTimer();
  if (!timer->initWithSprite(sprite)) {
    // A new object starts with one reference, so this release deletes it.
    timer->release();
    return nullptr;
  }
  timer->autorelease();
  return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!sprite || !Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(sprite);
  return true;
}

// A null sprite empties the bar but leaves the content size as it was, so layout around it does
// not move.
void ProgressTimer::setSprite(Sprite* sprite) {
  touchDrawing();
  sprite_ = sprite;
  if (sprite) setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
  touchDrawing();
  percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  touchDrawing();
  midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  touchDrawing();
  changeRate_ = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

Rect ProgressTimer::getVisibleFraction() const {
  // Along an axis with rate 1 the shown length is the percentage; with rate 0 it stays whole.
  const float alpha = percentage_ / 100.0f;
  // At 25 percent with midpoint (0, 0) and rate (1, 0), halfX is 0.125 and halfY 0.5. The x span
  // -0.125..0.125 then slides to 0..0.25 and the y span -0.5..0.5 to 0..1: the left quarter at
  // full height.
  const float halfX = ((1.0f - changeRate_.x) + alpha * changeRate_.x) * 0.5f;
  const float halfY = ((1.0f - changeRate_.y) + alpha * changeRate_.y) * 0.5f;
  float minX = midpoint_.x - halfX, maxX = midpoint_.x + halfX;
  float minY = midpoint_.y - halfY, maxY = midpoint_.y + halfY;
  // A bar that would stick out past an edge slides back inside instead of being cut short.
  if (minX < 0) maxX -= minX, minX = 0;
  // Neither span is longer than 1, so sliding in from one edge cannot push it out past the other.
  if (maxX > 1) minX -= maxX - 1, maxX = 1;
  if (minY < 0) maxY -= minY, minY = 0;
  if (maxY > 1) minY -= maxY - 1, maxY = 1;
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!sprite_ || !sprite_->hasPicture() || percentage_ <= 0) return;
  // Scaled by 255 so full opacity on one side leaves the other unchanged; 128 with 128 gives 64.
  const std::uint8_t opacity =
      static_cast<std::uint8_t>(getDisplayedOpacity() * sprite_->getDisplayedOpacity() / 255);
  if (opacity == 0) return;
  const SpriteFrame& frame = *sprite_->getSpriteFrame();
  const Rect f = getVisibleFraction();
  if (f.size.width <= 0 || f.size.height <= 0) return;
  // The sprite's picture in this node's space (same place the sprite itself would draw it).
  const float w = frame.getRectWidth();
  const float h = frame.getRectHeight();
  const float px0 = (frame.getOriginalWidth() - w) * 0.5f + frame.getOffsetX();
  const float py0 = (frame.getOriginalHeight() - h) * 0.5f + frame.getOffsetY();
  float cu[4], cv[4];
  frame.cornerUVs(cu, cv);
  // Texture coordinates at a fraction (fx to the right, fy upwards) of the picture.
  auto uvAt = [&](float fx, float fy, float& u, float& v) {
    // Starts at the bottom-left corner and adds shares of the bottom and left edges. Using both
    // edges for u and for v keeps this right when the frame lies turned in its texture.
    u = cu[0] + (cu[1] - cu[0]) * fx + (cu[3] - cu[0]) * fy;
    v = cv[0] + (cv[1] - cv[0]) * fx + (cv[3] - cv[0]) * fy;
  };
  const float fx0 = f.getMinX(), fx1 = f.getMaxX(), fy0 = f.getMinY(), fy1 = f.getMaxY();
  float u[4], v[4];
  uvAt(fx0, fy0, u[0], v[0]);
  uvAt(fx1, fy0, u[1], v[1]);
  uvAt(fx1, fy1, u[2], v[2]);
  uvAt(fx0, fy1, u[3], v[3]);
  const Color3B& mine = getDisplayedColor();
  const Color3B& theirs = sprite_->getDisplayedColor();
  const QuadColor color{static_cast<std::uint8_t>(mine.r * theirs.r / 255),
                        static_cast<std::uint8_t>(mine.g * theirs.g / 255),
                        static_cast<std::uint8_t>(mine.b * theirs.b / 255), opacity};
  writeQuad(renderer, frame.getTexture()->getPage(),
            PixelTransform(renderer.getViewTransform(), nodeToWorld), px0 + w * fx0, py0 + h * fy0,
            px0 + w * fx1, py0 + h * fy1, u, v, color);
}

}  // namespace engine
