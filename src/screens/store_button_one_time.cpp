/*
 * Implements an item that can be bought a single time and, optionally, tried before that. Taps on
 * the main panel lead to buy(), taps on the second panel to try_item(), and both do nothing once
 * the item is owned. A purchase takes the coins, marks the button owned, runs the stored function
 * and asks the running screen to rebuild. Whether the try panel is visible drives the layout, so a
 * change of visibility must be followed by update_size().
 */
#include "screens/store_button_one_time.h"

#include "engine/core/label.h"
#include "engine/ui/widget.h"
#include "presentation/audio_manager.h"
#include "progress/store_manager.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/my_layer_refreshable.h"
#include "ui_kit/scale9_button.h"
#include "ui_kit/screen_hooks.h"

StoreButtonOneTime* StoreButtonOneTime::create(const std::string& name, int price,
                                               const std::function<void()>& purchase,
                                               NodeVector* out, const std::string& picture_key) {
  auto* button = new StoreButtonOneTime();
  // Handed to the autorelease pool at once, so the early returns below need no release of their
  // own.
  button->autorelease();
  if (!button->init_store_button(name, picture_key)) return nullptr;
  button->price = price;
  button->purchase = purchase;
  button->price_display = CurrencyDisplay::create(price);
  button->try_panel = create_panel(picture_key);
  button->try_label = create_button_label("Try");
  if (button->price_display == nullptr || button->try_panel == nullptr ||
      button->try_label == nullptr) {
    return nullptr;
  }
  button->addChild(button->price_display, 1);
  button->addChild(button->try_panel);
  button->addChild(button->try_label, 1);
  // The try parts start hidden and appear only when set_try_function() receives a callable
  // function.
  button->try_panel->setVisible(false);
  button->try_label->setVisible(false);
  button->panel->addTouchEventListener([button](engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended) button->buy();
  });
  button->try_panel->addTouchEventListener([button](engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended) button->try_item();
  });
  // The panel's natural size becomes the button's initial size. The layout needs all the parts, so
  // it runs after they exist.
  button->content_size_ = button->size_ = button->panel->getContentSize();
  button->update_size();
  if (out != nullptr) out->push_back(button);
  return button;
}

void StoreButtonOneTime::buy() {
  if (owned) return;
  // Owned before anything else runs: a second tap in the same frame finds nothing to buy.
  owned = true;
  // A refused payment takes the owned mark back, so the player can try again once there are enough
  // coins.
  if (!StoreManager::get_instance()->remove_currency(price)) {
    owned = false;
    AudioManager::play_sound("insufficientCurrency");
    return;
  }
  AudioManager::play_sound("buyRegular");
  activate();
  // Runs from a copy, so the function stays alive even if the purchase releases this button.
  // Nothing after this point touches a member.
  auto run = purchase;
  if (run) run();
  // The rebuild waits for the next action step: this button's handler is still running.
  if (auto* screen = dynamic_cast<MyLayerRefreshable*>(ScreenHooks::running_layer())) {
    screen->refreshWithDelay();
  }
}

void StoreButtonOneTime::set_try_function(const std::function<void()>& function) {
  try_function = function;
  // An empty function hides the try panel again. Visibility is set before update_size(), which
  // reads it to share out the width.
  const bool shown = static_cast<bool>(function);
  try_panel->setVisible(shown);
  try_label->setVisible(shown);
  update_size();
}

void StoreButtonOneTime::try_item() {
  if (owned) return;
  auto run = try_function;
  if (run) run();
}

void StoreButtonOneTime::update_size() {
  const float w = size_.width;
  const float h = size_.height;
  // Without a try panel the item's panel takes the room both would share.
  const float panel_width = try_panel->isVisible() ? 0.7f * w : 0.96f * w;
  // 0.96 is the width of the pair with its gap: at a width of 200 the panels take 140 and 50 with
  // 2 between them, 192 in all, and a lone panel gets the same 192.
  fit_panel(panel, panel_width, h);
  fit_panel(try_panel, 0.25f * w, h);
  try_label->scaleByHeight(h / 3, 0.75f * 0.25f * w);
  name_label->scaleByHeight(h / 3, 0.75f * panel_width);
  price_display->scaleByHeight(0.4f * h, 0.75f * panel_width);
  update_position();
}

void StoreButtonOneTime::update_position() {
  if (try_panel->isVisible()) {
    // The pair is centred together, so the item's panel moves off the middle. The labels are
    // placed afterwards because they follow their panels' positions.
    position_around_point_horizontal(panel, position_, try_panel, 0.01f * size_.width);
  } else {
    panel->setPosition(position_);
    try_panel->setPosition(position_);
  }
  try_label->setPosition(try_panel->getPosition());
  position_around_point_vertical(name_label, panel->getPosition(), price_display, padding_.y);
}
