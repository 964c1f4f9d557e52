/*
 * Implements an item that stays on sale: buying it never marks it owned. A tap first asks the
 * optional precondition, then takes the payment, and only after that runs the stored purchase.
 * Creation builds the shared panel and label, adds the price and lays everything out at the
 * panel's natural size.
 */
#include "screens/store_button_recurring.h"

#include "engine/core/label.h"
#include "engine/ui/widget.h"
#include "presentation/audio_manager.h"
#include "progress/store_manager.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/scale9_button.h"

StoreButtonRecurring* StoreButtonRecurring::create(const std::string& name, int price,
                                                   const std::function<void()>& purchase,
                                                   NodeVector* out,
                                                   const std::string& picture_key) {
  auto* button = new StoreButtonRecurring();
  // The pool owns the button from here on, so a failed build can simply return null.
  button->autorelease();
  if (!button->init_store_button(name, picture_key)) return nullptr;
  button->price = price;
  button->purchase = purchase;
  button->price_display = CurrencyDisplay::create(price);
  if (button->price_display == nullptr) return nullptr;
  button->addChild(button->price_display, 1);
  button->panel->addTouchEventListener([button](engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended) button->buy();
  });
  button->content_size_ = button->size_ = button->panel->getContentSize();
  button->update_size();
  // Added to the list only when complete, so the list receives no half-built button.
  if (out != nullptr) out->push_back(button);
  return button;
}

void StoreButtonRecurring::buy() {
  // A refusal ends here without a sound or a payment. With no precondition set, the purchase goes
  // straight to the payment.
  if (precondition && !precondition()) return;
  // The payment must succeed before the purchase runs; too few coins give only the sound.
  if (!StoreManager::get_instance()->remove_currency(price)) {
    AudioManager::play_sound("insufficientCurrency");
    return;
  }
  AudioManager::play_sound("buyRecurring");
  // The purchase may leave the screen and so release this button; it runs from a copy.
  auto run = purchase;
  if (run) run();
}

void StoreButtonRecurring::update_size() {
  // The panel fills the button: with the picture's own shape that is scaling it to the width.
  fit_panel(panel, size_.width, size_.height);
  // The texts keep to three quarters of the width, which leaves an eighth free on each side when
  // centred: 150 of 200, with 25 left and right. Each line may be a third of the height, so both
  // fit with room to spare.
  const float width = size_.width * 0.75f;
  name_label->scaleByHeight(size_.height / 3, width);
  price_display->scaleByHeight(size_.height / 3, width);
  update_position();
}

void StoreButtonRecurring::update_position() {
  panel->setPosition(position_);
  position_around_point_vertical(name_label, position_, price_display, padding_.y);
}
