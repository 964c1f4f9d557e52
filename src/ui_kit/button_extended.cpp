/*
 * Makes a button from three local picture paths and returns it autoreleased, or null when init
 * fails.
 */
#include "ui_kit/button_extended.h"

ButtonExtended* ButtonExtended::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
  auto* button = new ButtonExtended();
  return engine::autoreleaseIfInitialised(
      button, button->init(normal, pressed, disabled, engine::ui::TextureResType::Local));
}
