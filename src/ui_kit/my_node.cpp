/*
 * Keeps a logical geometry for a widget and leaves the layout to its subclass. A position change
 * stores the point and calls update_position(), while a scale, size or padding change stores the
 * result and calls update_size(). Neither path here calls the other, so a resized widget needs its
 * position set afterwards to place its children again. Fades and actions go to the children.
 */
#include "ui_kit/my_node.h"

#include "engine/actions/action.h"

MyNode::MyNode() {
  // Children inherit the widget's fade and tint from whatever holds it.
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

void MyNode::setPosition(const engine::Vec2& position) {
  position_ = position;
  update_position();
}

void MyNode::setPositionX(float x) { setPosition(engine::Vec2(x, position_.y)); }

void MyNode::setPositionY(float y) { setPosition(engine::Vec2(position_.x, y)); }

engine::Rect MyNode::getBoundingBox() const {
  return engine::Rect(0, 0, size_.width, size_.height);
}

// The content size is refreshed first because the displayed size is computed from it. Content of
// 200x40 at scale 0.5 gives a size of 100x20 and a padding of 5x1, which replaces one set earlier
// through set_padding().
void MyNode::setScale(float scale) {
  update_content_size();
  scale_x_ = scale_y_ = scale;
  size_ = engine::Size(content_size_.width * scale, content_size_.height * scale);
  padding_ = engine::Vec2(static_cast<float>(static_cast<double>(size_.width) * 0.05),
                          static_cast<float>(static_cast<double>(size_.height) * 0.05));
  update_size();
}

void MyNode::setScaleX(float scale) {
  update_content_size();
  scale_x_ = scale;
  size_.width = content_size_.width * scale;
  padding_.x = static_cast<float>(static_cast<double>(size_.width) * 0.05);
  update_size();
}

void MyNode::setScaleY(float scale) {
  update_content_size();
  scale_y_ = scale;
  size_.height = content_size_.height * scale;
  padding_.y = static_cast<float>(static_cast<double>(size_.height) * 0.05);
  update_size();
}

void MyNode::setOpacity(std::uint8_t opacity) {
  for (engine::Node* child : getChildren()) child->setOpacity(opacity);
}

engine::Action* MyNode::runAction(engine::Action* action) {
  if (action == nullptr) return nullptr;
  // Every child runs its own clone; the action passed in serves only as the template and is
  // returned without being run here.
  for (engine::Node* child : getChildren()) child->runAction(action->clone());
  return action;
}

void MyNode::set_size(const engine::Size& size) {
  size_ = size;
  update_size();
}

engine::Size MyNode::get_full_size() const {
  return engine::Size(size_.width + margin_.x, size_.height + margin_.y);
}

void MyNode::set_padding(float x, float y) {
  padding_ = engine::Vec2(x, y);
  update_size();
}

void MyNode::set_padding_x(float x) { set_padding(x, padding_.y); }

void MyNode::set_padding_y(float y) { set_padding(padding_.x, y); }

void MyNode::set_margin(float x, float y) { margin_ = engine::Vec2(x, y); }
