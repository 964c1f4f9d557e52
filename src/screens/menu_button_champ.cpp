/*
 * Draws a button from three parts, picture, title and entry fee, and starts the paid launch when a
 * touch ends on it. Setup stores the launch in the inherited action and takes the picture's own
 * size as the starting size; update_size then scales the parts from size_ and finishes by placing
 * them, so a resize also restores the layout.
 */
#include "screens/menu_button_champ.h"

#include "engine/core/label.h"
#include "engine/ui/button.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/theme.h"
#include "screens/game_launch.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/layer_functions.h"

MenuButtonChamp* MenuButtonChamp::create(NodeVector* out) {
  auto* button = new MenuButtonChamp();
  button->autorelease();
  if (!button->init_champ()) return nullptr;
  if (out != nullptr) out->push_back(button);
  return button;
}

bool MenuButtonChamp::init_champ() {
  button = engine::ui::Button::create(SM("championshipBG"));
  label = engine::Label::createWithTTF("Championship", AssetManager::get_instance()->button_font(),
                                       static_cast<float>(font_size()));
  fee = CurrencyDisplay::create(entry_fee);
  if (button == nullptr || label == nullptr || fee == nullptr) return false;
  button->setZoomScale(0.02f);
  label->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("championshipButtonLabel"), 255));
  addChild(button);
  addChild(label, 1);
  addChild(fee, 1);
  // The 2 is the mode number for which MenuButtonMode creates this button. Passing entry_fee, the
  // same constant the display was built from, keeps the price shown and the price charged equal.
  action = [] { GameLaunch::launch_paid(2, entry_fee); };
  button->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Began) AudioManager::play_sound("menuTap");
    if (type == engine::ui::TouchEventType::Ended) {
      // Runs a copy, so the function object stays valid even if the launch replaces action or
      // destroys this button.
      auto run = action;
      run();
    }
  });
  content_size_ = size_ = button->getContentSize();
  update_size();
  return true;
}

void MenuButtonChamp::update_size() {
  const float original = button->getContentSize().width;
  // The scale is measured against the unscaled picture, so repeated calls do not compound: a width
  // of 300 on a 600 wide picture gives 0.5 each time. A picture of zero width is left unscaled to
  // avoid dividing by zero.
  if (original > 0) button->setScale(size_.width / original);
  // The fee is read before paying it: it gets nearly a third of the height, not a fifth, so its
  // digits stay legible on the small button of the card and the table.
  label->scaleByHeight(size_.height * 0.45f, size_.width * 0.65f);
  fee->scaleByHeight(size_.height * 0.3f, size_.width * 0.75f);
  update_position();
}

void MenuButtonChamp::update_position() {
  button->setPosition(position_);
  position_around_point_vertical(label, position_, fee, padding_.y);
}
