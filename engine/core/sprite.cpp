/*
 * Shows one sprite frame as a single quad tinted with the node's displayed colour and opacity. The
 * texture setters wrap their texture in a frame, and each successful change of frame or flip ends
 * in refreshGeometry, which caches the corners and texture coordinates. Drawing just sends that
 * cache through writeQuad, so code that changes the frame or a flip flag must refresh it too.
 */
#include "engine/core/sprite.h"

#include <algorithm>
#include <utility>

#include "engine/core/quad_writer.h"
#include "engine/render/render_log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {

Sprite* Sprite::create() {
  auto* sprite = new Sprite();
  return autoreleaseIfInitialised(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& fileName) {
  auto* sprite = new Sprite();
  return autoreleaseIfInitialised(sprite, sprite->initWithFile(fileName));
}

Sprite* Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
  auto* sprite = new Sprite();
  const bool ok = sprite->init();
  // The texture is set only after init() has succeeded; a failed sprite goes straight to release.
  if (ok) sprite->setTexture(std::move(texture));
  return autoreleaseIfInitialised(sprite, ok);
}

Sprite* Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
  auto* sprite = new Sprite();
  return autoreleaseIfInitialised(sprite, sprite->initWithSpriteFrame(std::move(frame)));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
  // The null frame is still passed on, so an unknown name yields an empty sprite and not a null
  // pointer.
  if (!frame) renderLog("Sprite: no sprite frame named " + frameName);
  return createWithSpriteFrame(std::move(frame));
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
  if (!init()) return false;
  // The outcome of loading is not checked: a sprite without its picture still counts as
  // initialised.
  setTexture(fileName);
  return true;
}

bool Sprite::initWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
  if (!init()) return false;
  setSpriteFrame(std::move(frame));
  return true;
}

void Sprite::setTexture(const std::string& fileName) {
  touchDrawing();
  // The cache logs a missing or broken picture once; the sprite then simply shows nothing.
  setTexture(TextureCache::getInstance().addImage(fileName));
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
  touchDrawing();
  setSpriteFrame(SpriteFrame::createWithTexture(std::move(texture)));
  // setSpriteFrame leaves the content size alone when given null, so the size of the previous
  // picture has to be cleared here.
  if (!frame_) setContentSize(Size::ZERO);
}

std::shared_ptr<Texture> Sprite::getTexture() const {
  return frame_ ? frame_->getTexture() : nullptr;
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
  touchDrawing();
  frame_ = std::move(frame);
  // Uses the untrimmed size, so frames of an animation trimmed differently still take up the same
  // room in a layout. A null frame keeps the old size.
  if (frame_) setContentSize(Size(frame_->getOriginalWidth(), frame_->getOriginalHeight()));
  refreshGeometry();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  touchDrawing();
  auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
  if (!frame) {
    renderLog("Sprite: no sprite frame named " + frameName);
    // An unknown name keeps the current picture, unlike passing a null frame, which removes it.
    return;
  }
  setSpriteFrame(std::move(frame));
}

void Sprite::setFlippedX(bool flipped) {
  touchDrawing();
  if (flippedX_ == flipped) return;
  flippedX_ = flipped;
  refreshGeometry();
}

void Sprite::setFlippedY(bool flipped) {
  touchDrawing();
  if (flippedY_ == flipped) return;
  flippedY_ = flipped;
  refreshGeometry();
}

void Sprite::refreshGeometry() {
  touchDrawing();
  // The old corners stay cached without a frame, but draw returns before using them.
  if (!frame_) return;
  const float w = frame_->getRectWidth();
  const float h = frame_->getRectHeight();
  // A trimmed picture sits off-centre inside its original size by the atlas's offset; mirroring
  // mirrors the offset too.
  const float offsetX = flippedX_ ? -frame_->getOffsetX() : frame_->getOffsetX();
  const float offsetY = flippedY_ ? -frame_->getOffsetY() : frame_->getOffsetY();
  // An original width of 100 with a picture 60 wide and offset 5 gives 25 to 85, so 25 is empty on
  // the left and 15 on the right. Flipped, the offset is -5 and the picture spans 15 to 75,
  // swapping the two margins.
  x0_ = (frame_->getOriginalWidth() - w) * 0.5f + offsetX;
  y0_ = (frame_->getOriginalHeight() - h) * 0.5f + offsetY;
  x1_ = x0_ + w;
  y1_ = y0_ + h;
  frame_->cornerUVs(u_, v_);
  // Corners run bottom-left, bottom-right, top-right, top-left. Exchanging the texture coordinates
  // of left and right mirrors the picture while the rectangle's corners keep their order.
  if (flippedX_) {
    std::swap(u_[0], u_[1]);
    std::swap(v_[0], v_[1]);
    std::swap(u_[2], u_[3]);
    std::swap(v_[2], v_[3]);
  }
  // Works on the coordinates the x flip may already have exchanged, so both flips together give a
  // half turn.
  if (flippedY_) {
    std::swap(u_[0], u_[3]);
    std::swap(v_[0], v_[3]);
    std::swap(u_[1], u_[2]);
    std::swap(v_[1], v_[2]);
  }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const std::uint8_t opacity = getDisplayedOpacity();
  if (!frame_ || opacity == 0) return;
  const Color3B& color = getDisplayedColor();
  emitQuad(renderer, nodeToWorld, 0, 0, color.r, color.g, color.b, opacity);
}

// Needs a frame, which draw has checked and this method does not. The offset is added in node
// space before the transform, so a shifted copy turns and scales with the node.
void Sprite::emitQuad(Renderer& renderer, const AffineTransform& m, float offsetX, float offsetY,
                      std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  writeQuad(renderer, frame_->getTexture()->getPage(),
            PixelTransform(renderer.getViewTransform(), m), x0_ + offsetX, y0_ + offsetY,
            x1_ + offsetX, y1_ + offsetY, u_, v_, QuadColor{r, g, b, a});
}

}  // namespace engine
