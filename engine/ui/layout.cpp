/*
 * A widget that takes no touches and is anchored at zero, with an optional colour layer that is
 * made on first use and resized along with it.
 */
#include "engine/ui/layout.h"

#include "engine/core/layer_color.h"

namespace engine::ui {

namespace {
// Far behind anything a game puts into the container.
constexpr int kBackgroundZ = -1000;
}  // namespace

Layout* Layout::create() {
  auto* layout = new Layout();
  return autoreleaseIfInitialised(layout, layout->init());
}

Layout* Layout::create(const Size& contentSize) {
  Layout* layout = create();
  if (layout != nullptr) layout->setContentSize(contentSize);
  return layout;
}

bool Layout::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2::ZERO);
  setTouchEnabled(false);
  return true;
}

void Layout::setBackgroundColor(const Color4B& color) {
  if (color.a == 0) {
    if (background_ != nullptr) removeChild(background_);
    // Cleared together with the child, so that setContentSize() does not touch a removed layer and
    // the next visible colour makes a new one.
    background_ = nullptr;
    return;
  }
  if (background_ == nullptr) {
    background_ = LayerColor::create(color, getContentSize().width, getContentSize().height);
    addChild(background_, kBackgroundZ);
  } else {
    // An existing layer is recoloured in place. Its colour and alpha are set separately, because
    // Color3B carries no alpha.
    background_->setColor(Color3B(color.r, color.g, color.b));
    background_->setOpacity(color.a);
  }
}

void Layout::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  if (background_ != nullptr) background_->setContentSize(size);
}

}  // namespace engine::ui
