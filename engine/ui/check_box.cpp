/*
 * Draws a check box from five pictures in one holder, three for the box and two for the mark,
 * chosen by the enabled, highlighted and selected states. A tap arrives in onReleasedInside(),
 * which flips the state through setSelected() and then calls the listeners. Loading or resizing
 * goes through layoutPictures(), which ends in refreshLook(), the one place that picks the
 * pictures.
 */
#include "engine/ui/check_box.h"

namespace engine::ui {

CheckBox* CheckBox::create() {
  auto* box = new CheckBox();
  return autoreleaseIfInitialised(box, box->init());
}

CheckBox* CheckBox::create(const std::string& box, const std::string& checkMark,
                           TextureResType type) {
  return create(box, "", checkMark, "", "", type);
}

CheckBox* CheckBox::create(const std::string& box, const std::string& boxPressed,
                           const std::string& checkMark, const std::string& boxDisabled,
                           const std::string& checkMarkDisabled, TextureResType type) {
  // The loads come after create() because init() makes the holder they put their pictures in.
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
  holder_ = addPictureHolder(this);
  setTouchEnabled(true);
  return true;
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
  box_.load(holder_, name, type, false, Rect::ZERO, 0);
  // Only the box picture decides the size, and loading it replaces a size set earlier. The other
  // four pictures, the mark included, are fitted to that size.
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
  // A size may be set before init() has made the holder, and then there is nothing to lay out.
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
  // Calling an empty std::function throws, so one is never stored.
  if (listener) listeners_.push_back(listener);
}

void CheckBox::onReleasedInside() {
  setSelected(!selected_);
  // The loop runs over a copy, because a listener may add another one and make the vector move its
  // contents. The newcomer first hears of the next tap. selected_ is read afresh for each call, so
  // a listener that changes the state affects what the following ones are told.
  const auto listeners = listeners_;
  for (const auto& listener : listeners)
    listener(this, selected_ ? EventType::Selected : EventType::Unselected);
}

void CheckBox::onPressStateChanged() { refreshLook(); }

void CheckBox::refreshLook() {
  const bool disabled = !isEnabled();
  showPictureForLook(box_, &boxPressed_, boxDisabled_, disabled, isHighlighted());
  // The mark has no pressed picture and is never told of a press; only the box reacts to that.
  // selected_ is passed for the mark alone, as the box is drawn either way.
  showPictureForLook(cross_, nullptr, crossDisabled_, disabled, false, selected_);
}

}  // namespace engine::ui
