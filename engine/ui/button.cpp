/*
 * Loads up to three pictures into one holder node, fits them to the button and shows the one that
 * suits its state. Loading a picture or changing the size ends in layoutPictures(), which finishes
 * with onPressStateChanged(), so a new picture is shown or hidden at once. init() has to make the
 * holder first, because each load is handed that node. The title is a child of the same holder and
 * is built anew when its text, font or size changes.
 */
#include "engine/ui/button.h"

#include "engine/core/label.h"

namespace engine::ui {

namespace {
constexpr int kTitleZ = 10;
}  // namespace

Button* Button::create() {
  auto* button = new Button();
  return autoreleaseIfInitialised(button, button->init());
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
  auto* button = new Button();
  if (button->init(normal, pressed, disabled, type))
    return static_cast<Button*>(button->autorelease());
  delete button;
  return nullptr;
}

bool Button::init() {
  if (!Widget::init()) return false;
  holder_ = addPictureHolder(this);
  setTouchEnabled(true);
  return true;
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, TextureResType type) {
  // The holder must exist before the pictures are loaded. loadTextures() reports nothing back, so
  // the result here depends only on the plain init().
  if (!init()) return false;
  loadTextures(normal, pressed, disabled, type);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
  loadTextureNormal(normal, type);
  loadTexturePressed(pressed, type);
  loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
  normal_.load(holder_, name, type, scale9_, capInsets_, 0);
  const Size& current = getContentSize();
  // A nine-slice button already sized 200x50 keeps that size; in every other case the picture's
  // size replaces the current one, even one set by hand. Calling the base version avoids laying
  // out twice, since layoutPictures() follows anyway.
  if (!scale9_ || current.width <= 0 || current.height <= 0) Widget::setContentSize(normal_.size);
  layoutPictures();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
  pressed_.load(holder_, name, type, scale9_, capInsets_, 1);
  layoutPictures();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
  disabled_.load(holder_, name, type, scale9_, capInsets_, 2);
  layoutPictures();
}

void Button::setScale9Enabled(bool enabled) {
  if (scale9_ == enabled) return;
  scale9_ = enabled;
  reloadAll();
}

void Button::setCapInsets(const Rect& capInsets) {
  capInsets_ = capInsets;
  // A plain button only stores the insets; they take effect when nine-slice is turned on, which
  // reloads everything.
  if (scale9_) reloadAll();
}

// Nine-slice mode and insets are handed over at load time, so a change to either means loading
// each picture again under its stored name and type. With an 80x40 picture, a button sized 200x50
// stays 200x50 in nine-slice mode but goes back to 80x40 when the mode is turned off.
void Button::reloadAll() {
  const Size keep = getContentSize();
  normal_.load(holder_, normal_.name, normal_.type, scale9_, capInsets_, 0);
  pressed_.load(holder_, pressed_.name, pressed_.type, scale9_, capInsets_, 1);
  disabled_.load(holder_, disabled_.name, disabled_.type, scale9_, capInsets_, 2);
  Widget::setContentSize(scale9_ && keep.width > 0 && keep.height > 0 ? keep : normal_.size);
  layoutPictures();
}

void Button::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  layoutPictures();
}

void Button::layoutPictures() {
  if (holder_ == nullptr) return;  // the engine node sizes itself before init
  const Size& s = getContentSize();
  holder_->setContentSize(s);
  holder_->setPosition(Vec2(s.width * 0.5f, s.height * 0.5f));
  normal_.fit(s, scale9_);
  pressed_.fit(s, scale9_);
  disabled_.fit(s, scale9_);
  if (title_ != nullptr) title_->setPosition(Vec2(s.width * 0.5f, s.height * 0.5f));
  onPressStateChanged();
}

void Button::setTitleText(const std::string& text) {
  titleText_ = text;
  rebuildTitle();
}

void Button::setTitleFontName(const std::string& fontFile) {
  titleFont_ = fontFile;
  rebuildTitle();
}

void Button::setTitleFontSize(float size) {
  titleSize_ = size;
  rebuildTitle();
}

void Button::setTitleColor(const Color3B& color) {
  titleColor_ = color;
  // A colour can be changed on the existing label; the stored copy is for labels built later.
  if (title_ != nullptr) title_->setColor(color);
}

void Button::rebuildTitle() {
  if (title_ != nullptr) title_->removeFromParent();
  // title_ is a plain pointer to a child, so it is cleared as soon as that child is removed. If no
  // label can be made it stays null, but titleText_ is kept, and a later change of font tries
  // again with the same text.
  title_ = nullptr;
  if (titleText_.empty() || holder_ == nullptr) return;
  title_ = Label::createWithTTF(titleText_, titleFont_, titleSize_);
  if (title_ == nullptr) return;
  title_->setAnchorPoint(Vec2(0.5f, 0.5f));
  title_->setColor(titleColor_);
  holder_->addChild(title_, kTitleZ);
  layoutPictures();
}

Button::Look Button::getShownLook() const {
  // Disabled is tested first, so it wins over a highlight that is still set.
  if (!isEnabled()) return Look::Disabled;
  if (isHighlighted()) return Look::Pressed;
  return Look::Normal;
}

void Button::onPressStateChanged() {
  const Look look = getShownLook();
  showPictureForLook(normal_, &pressed_, disabled_, look == Look::Disabled, look == Look::Pressed);
}

}  // namespace engine::ui
