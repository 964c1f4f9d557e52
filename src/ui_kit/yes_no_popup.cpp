/*
 * Builds a question panel with two buttons and routes each press to the matching stored callback.
 * The text box is created first because its height decides the panel's, and the callbacks are
 * looked up at the moment of the press, so they can be set after creation. Both answers share the
 * closing flag, which ends further handling once one is done.
 */
#include "ui_kit/yes_no_popup.h"

#include "engine/core/sprite.h"
#include "ui_kit/auto_size_text_box.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/menu_button.h"

YesNoPopup* YesNoPopup::create(const engine::Size& size, const engine::Vec2& position,
                               const std::string& question, bool order, const std::string& yes,
                               const std::string& no) {
  auto* popup = new YesNoPopup(order);
  return engine::autoreleaseIfInitialised(
      popup, popup->init() && popup->build(size, position, question, yes, no));
}

bool YesNoPopup::build(const engine::Size& size, const engine::Vec2& position,
                       const std::string& question, const std::string& yes, const std::string& no) {
  const float w = size.width * 0.9f;
  const float h = size.height * 0.7f;
  text_box = AutoSizeTextBox::create(question, w, h, false, h * 0.1f);
  yes_button = MenuButton::createWithVoidFunction([this] { function_on_yes(); }, yes, "button");
  no_button = MenuButton::createWithVoidFunction([this] { function_on_no(); }, no, "button");
  if (text_box == nullptr || yes_button == nullptr || no_button == nullptr) return false;
  gap = engine::Vec2(w * 0.05f, h * 0.05f);
  // Button row, text and two gaps: for a size 1000 high, h is 700, so a text of 300 gives 140 +
  // 300 + 70 = 510.
  panel_height = h * 0.2f + text_box->getContentSize().height + 2 * gap.y;
  yes_button->scaleByHeight(h * 0.2f, w * 0.4f);
  no_button->scaleByHeight(h * 0.2f, w * 0.4f);
  // This must come before position_nodes, which measures from the background.
  if (!my_init(engine::Size(size.width, panel_height), position)) return false;
  addChild(text_box);
  addChild(yes_button);
  addChild(no_button);
  position_nodes();
  return true;
}

void YesNoPopup::position_nodes() {
  text_box->positionBelow(background->centerTop(), gap.y);
  const engine::Vec2 bottom = background->centerBottom();
  // The point is the buttons' centre line, half a button above the bottom gap.
  const engine::Vec2 p(bottom.x, bottom.y + gap.y + yes_button->height() * 0.5f);
  MenuButton* left = order ? no_button : yes_button;
  MenuButton* right = order ? yes_button : no_button;
  position_around_point_horizontal(left, p, right, gap.x);
}

void YesNoPopup::function_on_yes() {
  if (closing) return;
  if (yes_function) yes_function();
  closing = true;
  destroy();
}

void YesNoPopup::function_on_no() {
  if (closing) return;
  if (no_function) no_function();
  closing = true;
  destroy();
}
