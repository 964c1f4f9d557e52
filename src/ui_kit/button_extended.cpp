#include "ui_kit/button_extended.h"

ButtonExtended* ButtonExtended::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
  auto* button = new ButtonExtended();
  if (!button->init(normal, pressed, disabled, engine::ui::TextureResType::Local)) {
    button->release();
    return nullptr;
  }
  button->autorelease();
  return button;
}
