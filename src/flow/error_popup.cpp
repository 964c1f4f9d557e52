/*
 * Builds the popup in two steps, the self-destroying base and then its text box, and hands it out
 * autoreleased. show derives the size and centre from the screen it covers and makes that screen
 * the parent.
 */
#include "flow/error_popup.h"

#include "ui_kit/my_layer.h"
#include "ui_kit/text_box.h"

ErrorPopup* ErrorPopup::create(const std::string& text, const engine::Size& size,
                               const engine::Vec2& position, const StartFunction& start,
                               const std::string& background_key) {
  auto* popup = new ErrorPopup(start, background_key);
  const bool initialised =
      popup->init_self_destroying(size, position) && popup->init_text(text, size);
  return engine::autoreleaseIfInitialised(popup, initialised);
}

ErrorPopup* ErrorPopup::show(MyLayer& screen, const std::string& text, const StartFunction& start) {
  const engine::Size size(screen.layer_size.width / 3, screen.layer_size.height / 3);
  ErrorPopup* popup = create(text, size, screen.layer_center, start, "errorPopUpBG");
  if (popup) screen.addChild(popup, 999);
  return popup;
}

bool ErrorPopup::init_text(const std::string& text, const engine::Size& size) {
  text_box = TextBox::create(text, true);
  if (!text_box) return false;
  // A popup of 300 by 200 gives the text 240 by 160, with 20, a tenth of the height, as the third
  // value.
  text_box->set_values(0.8f * size.width, 0.8f * size.height, 0.1f * size.height);
  text_box->setPosition(get_center());
  add_node(text_box);
  return true;
}
