/*
 * Wraps a MenuButton so that a tap opens a yes/no popup instead of running the stored function at
 * once. The inner button's action is create_popup(), which passes the function to the popup and
 * adds the popup to the running layer. Sizes and positions set on this node are passed down to the
 * inner button.
 */
#include "ui_kit/menu_button_checked.h"

#include "ui_kit/menu_button.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/screen_hooks.h"
#include "ui_kit/yes_no_popup.h"

MenuButtonChecked* MenuButtonChecked::create(const std::function<void()>& function,
                                             const std::string& label, NodeVector* out) {
  auto* checked = new MenuButtonChecked();
  if (!engine::autoreleaseIfInitialised(checked, checked->init_button(function, label))) {
    return nullptr;
  }
  if (out != nullptr) out->push_back(checked);
  return checked;
}

bool MenuButtonChecked::init_button(const std::function<void()>& on_yes,
                                    const std::string& label) {
  if (!MyNode::init()) return false;
  function = on_yes;
  button = MenuButton::createWithVoidFunction([this] { create_popup(); }, label, "button");
  if (button == nullptr) return false;
  addChild(button);
  content_size_ = size_ = button->getContentSize();
  return true;
}

void MenuButtonChecked::widen(float aspect) {
  button->widen(aspect);
  // Taken before content_size_ is overwritten, as it relates the shown height to the old picture;
  // the wider button keeps that height.
  const float scale = size_.height / content_size_.height;
  content_size_ = button->getContentSize();
  size_ = engine::Size(content_size_.width * scale, content_size_.height * scale);
  update_size();
}

void MenuButtonChecked::update_size() { button->scaleByHeight(size_.height, size_.width); }

void MenuButtonChecked::update_position() { button->setPosition(position_); }

void MenuButtonChecked::create_popup() {
  MyLayer* layer = ScreenHooks::running_layer();
  // With no running layer there is nothing to hold the popup, and the function is not run either.
  if (layer == nullptr) return;
  YesNoPopup* popup = YesNoPopup::create(layer->layer_size * 0.5f, layer->layer_center,
                                         "Are you sure?", false, "Yes", "No");
  if (popup == nullptr) return;
  popup->set_function_on_yes(function);
  layer->addChild(popup, 50);
}
