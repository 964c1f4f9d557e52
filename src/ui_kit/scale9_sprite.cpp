/*
 * Wraps the engine's nine-slice sprite in a kit node, which holds the size and position and hands
 * them to the sprite whenever either is updated.
 */
#include "ui_kit/scale9_sprite.h"

#include "engine/core/scale9_sprite.h"
#include "presentation/asset_manager.h"

namespace tumbrix {

Scale9Sprite* Scale9Sprite::create(const std::string& key) {
  engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(SM(key));
  if (sprite == nullptr) return nullptr;
  auto* result = new Scale9Sprite();
  return engine::autoreleaseIfInitialised(result, result->init_with(sprite));
}

bool Scale9Sprite::init_with(engine::Scale9Sprite* picture) {
  if (!MyNode::init()) return false;
  sprite = picture;
  // Centred anchor, so position_ means the middle of the panel.
  sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  addChild(sprite);
  content_size_ = size_ = sprite->getContentSize();
  return true;
}

void Scale9Sprite::update_size() { sprite->setContentSize(size_); }

void Scale9Sprite::update_position() { sprite->setPosition(position_); }

void Scale9Sprite::set_insets(float x, float y) {
  if (x <= 0 || y <= 0) return;
  // Measured on the original picture, not the current size, so insets may be set after a resize:
  // 80 wide with x = 30 leaves a middle of 20.
  const engine::Size picture = sprite->getOriginalSize();
  sprite->setCapInsets(engine::Rect(x, y, picture.width - 2 * x, picture.height - 2 * y));
}

void Scale9Sprite::set_insets(float v) {
  if (v > 0) set_insets(v, v);
}

}  // namespace tumbrix
