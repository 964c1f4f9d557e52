/*
 * Wraps the engine's button in a kit node: the size and position kept by the node are pushed down
 * to the button by the two update methods, and touch settings are forwarded to it.
 */
#include "ui_kit/scale9_button.h"

#include "engine/ui/button.h"
#include "presentation/asset_manager.h"

Scale9Button* Scale9Button::create(const std::string& key) {
  engine::ui::Button* button = engine::ui::Button::create(SM(key));
  if (button == nullptr) return nullptr;
  auto* result = new Scale9Button();
  return engine::autoreleaseIfInitialised(result, result->init_with(button));
}

bool Scale9Button::init_with(engine::ui::Button* nine_slice) {
  if (!MyNode::init()) return false;
  button = nine_slice;
  button->setScale9Enabled(true);
  addChild(button);
  // Taken after scale-9 mode is on. set_insets later reads content_size_ as the picture's size,
  // while update_size follows size_.
  content_size_ = size_ = button->getContentSize();
  return true;
}

void Scale9Button::update_size() { button->setContentSize(size_); }

void Scale9Button::update_position() { button->setPosition(position_); }

// Insets count from both sides: a 100 wide picture with x = 20 leaves a stretchable middle of 60.
void Scale9Button::set_insets(float x, float y) {
  const engine::Size picture = content_size_;
  button->setCapInsets(engine::Rect(x, y, picture.width - 2 * x, picture.height - 2 * y));
}

void Scale9Button::setSwallowTouches(bool swallow) { button->setSwallowTouches(swallow); }

void Scale9Button::addTouchEventListener(const engine::ui::Widget::TouchEventListener& listener) {
  button->addTouchEventListener(listener);
}
