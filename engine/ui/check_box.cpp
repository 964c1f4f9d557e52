#include "engine/ui/check_box.h"

namespace engine::ui {

namespace {
constexpr Color3B kDisabledTint{140, 140, 140};
}  // namespace

CheckBox* CheckBox::create() {
  auto* box = new CheckBox();
  if (box->init()) return static_cast<CheckBox*>(box->autorelease());
  delete box;
  return nullptr;
}

CheckBox* CheckBox::create(const std::string& box, const std::string& checkMark,
                           TextureResType type) {
  return create(box, "", checkMark, "", "", type);
}

CheckBox* CheckBox::create(const std::string& box, const std::string& boxPressed,
                           const std::string& checkMark, const std::string& boxDisabled,
                           const std::string& checkMarkDisabled, TextureResType type) {
  CheckBox* widget = create();
  if (widget == nullptr) return nullptr;
  widget->loadTextureBackGround(box, type);
  widget->loadTextureBackGroundSelected(boxPressed, type);
  widget->loadTextureFrontCross(checkMark, type);
  widget->loadTextureBackGroundDisabled(boxDisabled, type);
  widget->loadTextureFrontCrossDisabled(checkMarkDisabled, type);
  return widget;
}

bool CheckBox::init() {
  if (!Widget::init()) return false;
  holder_ = Node::create();
  holder_->setAnchorPoint(Vec2(0.5f, 0.5f));
  holder_->setCascadeOpacityEnabled(true);
  holder_->setCascadeColorEnabled(true);
  addChild(holder_);
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  setTouchEnabled(true);
  return true;
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
  box_.load(holder_, name, type, false, Rect::ZERO, 0);
  Widget::setContentSize(box_.size);
  layoutPictures();
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
  boxPressed_.load(holder_, name, type, false, Rect::ZERO, 1);
  layoutPictures();
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
  boxDisabled_.load(holder_, name, type, false, Rect::ZERO, 2);
  layoutPictures();
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) {
  cross_.load(holder_, name, type, false, Rect::ZERO, 3);
  layoutPictures();
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
  crossDisabled_.load(holder_, name, type, false, Rect::ZERO, 4);
  layoutPictures();
}

void CheckBox::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  layoutPictures();
}

void CheckBox::layoutPictures() {
  if (holder_ == nullptr) return;
  const Size& s = getContentSize();
  holder_->setContentSize(s);
  holder_->setPosition(Vec2(s.width * 0.5f, s.height * 0.5f));
  for (WidgetPicture* p : {&box_, &boxPressed_, &boxDisabled_, &cross_, &crossDisabled_})
    p->fit(s, false);
  refreshLook();
}

void CheckBox::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  refreshLook();
}

void CheckBox::addEventListener(const EventListener& listener) {
  if (listener) listeners_.push_back(listener);
}

void CheckBox::onReleasedInside() {
  setSelected(!selected_);
  const auto listeners = listeners_;
  for (const auto& listener : listeners)
    listener(this, selected_ ? EventType::Selected : EventType::Unselected);
}

void CheckBox::onPressStateChanged() { refreshLook(); }

void CheckBox::refreshLook() {
  const bool disabled = !isEnabled();
  const bool boxOwnDisabled = disabled && boxDisabled_.isSet();
  const bool boxPressed = !disabled && isHighlighted() && boxPressed_.isSet();
  if (box_.node != nullptr) {
    box_.node->setVisible(!boxOwnDisabled && !boxPressed);
    box_.node->setColor(disabled && !boxOwnDisabled ? kDisabledTint : Color3B::WHITE);
  }
  if (boxPressed_.node != nullptr) boxPressed_.node->setVisible(boxPressed);
  if (boxDisabled_.node != nullptr) boxDisabled_.node->setVisible(boxOwnDisabled);
  const bool crossOwnDisabled = disabled && crossDisabled_.isSet();
  if (cross_.node != nullptr) {
    cross_.node->setVisible(selected_ && !crossOwnDisabled);
    cross_.node->setColor(disabled && !crossOwnDisabled ? kDisabledTint : Color3B::WHITE);
  }
  if (crossDisabled_.node != nullptr)
    crossDisabled_.node->setVisible(selected_ && crossOwnDisabled);
}

}  // namespace engine::ui
