/*
 * Draws one picture as a grid of up to nine quads, so that its borders keep their size while the
 * middle stretches. The factories load a frame and pass it to initWithSpriteFrame, which sets the
 * picture and then the cap insets. The content size starts as the picture's own and can be changed
 * afterwards; draw works out the grid anew from content size and insets on each call.
 */
#include "engine/core/scale9_sprite.h"

#include <algorithm>

#include "engine/core/quad_writer.h"
#include "engine/render/render_log.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& fileName) {
  return create(fileName, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets) {
  auto* sprite = new Scale9Sprite();
  auto frame = SpriteFrame::createWithTexture(TextureCache::getInstance().addImage(fileName));
  return autoreleaseIfInitialised(sprite, sprite->initWithSpriteFrame(std::move(frame), capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
  auto* sprite = new Scale9Sprite();
  return autoreleaseIfInitialised(sprite,
                                  sprite->initWithSpriteFrame(std::move(frame), Rect::ZERO));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
  auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
  // A missing name is logged but does not make the factory return null: the caller gets a node of
  // size zero that draws nothing.
  if (!frame) renderLog("Scale9Sprite: no sprite frame named " + frameName);
  return createWithSpriteFrame(std::move(frame));
}

bool Scale9Sprite::initWithSpriteFrame(std::shared_ptr<SpriteFrame> frame, const Rect& capInsets) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSpriteFrame(std::move(frame));
  // Must follow setSpriteFrame, because the insets are checked against the size of the picture
  // already set.
  setCapInsets(capInsets);
  return true;
}

void Scale9Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
  touchDrawing();
  frame_ = std::move(frame);
  // Setting a picture discards any stretched size, so a wanted size has to be set after it.
  setContentSize(getOriginalSize());
}

Size Scale9Sprite::getOriginalSize() const {
  return frame_ ? Size(frame_->getRectWidth(), frame_->getRectHeight()) : Size::ZERO;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
  touchDrawing();
  const Size original = getOriginalSize();
  // Rect::ZERO fails the first test, which is how the factories without insets ask for the
  // default. A 90 x 60 picture then gets (30, 20, 30, 20). A rectangle reaching outside the
  // picture is replaced as a whole, not trimmed.
  if (capInsets.size.width <= 0 || capInsets.size.height <= 0 || capInsets.origin.x < 0 ||
      capInsets.origin.y < 0 || capInsets.getMaxX() > original.width ||
      capInsets.getMaxY() > original.height) {
    // No usable insets: the middle third stretches, as a panel picture is usually drawn.
    capInsets_ =
        Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
  } else {
    capInsets_ = capInsets;
  }
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const std::uint8_t opacity = getDisplayedOpacity();
  const Size size = getContentSize();
  if (!frame_ || opacity == 0 || size.width <= 0 || size.height <= 0) return;
  const Size original = getOriginalSize();
  // Picture columns and rows (left cap, middle, right cap), bottom-up for rows.
  const float left = capInsets_.getMinX();
  const float right = original.width - capInsets_.getMaxX();
  // Insets count from the top of the picture while node y grows upwards, so the top cap is the
  // inset's minimum y and ends up in the last row of the grid.
  const float top = capInsets_.getMinY();
  const float bottom = original.height - capInsets_.getMaxY();
  // When the node is smaller than its caps, the caps shrink together instead of overlapping.
  const float sx = std::min(1.0f, size.width / std::max(left + right, 1e-6f));
  // The tiny lower bound keeps the division defined when there are no caps on this axis.
  const float sy = std::min(1.0f, size.height / std::max(top + bottom, 1e-6f));
  // With caps of 20 and 20 in a node 20 wide, sx is 0.5 and the columns are 0, 10, 10, 20: two
  // halved caps and an empty middle. A node wider than its caps keeps them at full size.
  const float nodeX[4] = {0, left * sx, size.width - right * sx, size.width};
  const float nodeY[4] = {0, bottom * sy, size.height - top * sy, size.height};
  // Fractions of the picture, x rightwards and y upwards.
  // The stretched middle samples half a pixel inside its own rectangle: with smooth filtering it
  // would otherwise blend the caps' colours into a wide band along every border.
  const float insetX = capInsets_.size.width > 1 ? 0.5f : 0.0f;
  // At a middle of one pixel or less, half a pixel from both sides would make the sampled range
  // empty or reversed, so no inset is taken.
  const float insetY = capInsets_.size.height > 1 ? 0.5f : 0.0f;
  // A 90 pixel picture with a middle from 30 to 60 gives 0, 30.5/90, 59.5/90 and 1. Neighbouring
  // columns share the inner values, so the texture runs on without a jump at the seam.
  const float picX[4] = {0, (left + insetX) / original.width,
                         (capInsets_.getMaxX() - insetX) / original.width, 1};
  const float picY[4] = {0, (bottom + insetY) / original.height,
                         (original.height - top - insetY) / original.height, 1};
  float cu[4], cv[4];
  frame_->cornerUVs(cu, cv);
  auto uvAt = [&](float fx, float fy, float& u, float& v) {
    u = cu[0] + (cu[1] - cu[0]) * fx + (cu[3] - cu[0]) * fy;
    v = cv[0] + (cv[1] - cv[0]) * fx + (cv[3] - cv[0]) * fy;
  };
  const PixelTransform m(renderer.getViewTransform(), nodeToWorld);
  const Color3B& c = getDisplayedColor();
  const QuadColor color{c.r, c.g, c.b, opacity};
  const auto& page = frame_->getTexture()->getPage();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Leaves out cells with no area, such as a missing cap or a middle squeezed to nothing.
      if (nodeX[col + 1] <= nodeX[col] || nodeY[row + 1] <= nodeY[row]) continue;
      float u[4], v[4];
      uvAt(picX[col], picY[row], u[0], v[0]);
      uvAt(picX[col + 1], picY[row], u[1], v[1]);
      uvAt(picX[col + 1], picY[row + 1], u[2], v[2]);
      uvAt(picX[col], picY[row + 1], u[3], v[3]);
      writeQuad(renderer, page, m, nodeX[col], nodeY[row], nodeX[col + 1], nodeY[row + 1], u, v,
                color);
    }
  }
}

}  // namespace engine
