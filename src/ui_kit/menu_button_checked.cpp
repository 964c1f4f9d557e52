#include "ui_kit/menu_button_checked.h"

#include "ui_kit/menu_button.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/screen_hooks.h"
#include "ui_kit/yes_no_popup.h"

MenuButtonChecked* MenuButtonChecked::create(const std::function<void()>& function,
                                             const std::string& label, NodeVector* out) {
  auto* checked = new MenuButtonChecked();
  checked->autorelease();
  checked->function = function;
  checked->button =
      MenuButton::createWithVoidFunction([checked] { checked->create_popup(); }, label, "button");
  if (checked->button == nullptr) return nullptr;
  checked->addChild(checked->button);
  checked->content_size_ = checked->size_ = checked->button->getContentSize();
  if (out != nullptr) out->push_back(checked);
  return checked;
}

void MenuButtonChecked::update_size() { button->scaleByHeight(size_.height, size_.width); }

void MenuButtonChecked::update_position() { button->setPosition(position_); }

void MenuButtonChecked::create_popup() {
  MyLayer* layer = ScreenHooks::running_layer();
  if (layer == nullptr) return;
  YesNoPopup* popup = YesNoPopup::create(layer->layer_size * 0.5f, layer->layer_center,
                                         "Are you sure?", false, "Yes", "No");
  if (popup == nullptr) return;
  popup->set_function_on_yes(function);
  layer->addChild(popup, 50);
}
