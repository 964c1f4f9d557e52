#include "screens/store_button_mode_locked.h"

#include "modes/mode.h"
#include "screens/game_launch.h"
#include "screens/store_button_mode.h"
#include "screens/store_button_one_time.h"
#include "screens/store_button_recurring.h"
#include "ui_kit/layer_functions.h"

StoreButtonModeLocked* StoreButtonModeLocked::create(const Mode& mode, int number,
                                                     const std::string& picture_key,
                                                     NodeVector* out) {
  auto* widget = new StoreButtonModeLocked();
  widget->autorelease();
  widget->buy = StoreButtonMode::create("Buy", mode.price, number, nullptr, picture_key);
  widget->play_once = StoreButtonRecurring::create(
      "Play once", play_once_price,
      [number] { GameLaunch::launch_bought(number, play_once_price); }, nullptr, picture_key);
  if (widget->buy == nullptr || widget->play_once == nullptr) return nullptr;
  // Nothing is paid for a game that could not start now (no level yet, or one already starting).
  widget->play_once->set_precondition([number] { return GameLaunch::can_launch(number); });
  widget->addChild(widget->buy);
  widget->addChild(widget->play_once);
  // Two rows of the picture's height, twice its width: as wide as a card lets the offers be, so
  // the price and "Try" beside it stay readable.
  const engine::Size picture = widget->play_once->getContentSize();
  widget->content_size_ = widget->size_ = engine::Size(2 * picture.width, 2 * picture.height);
  widget->update_size();
  if (out != nullptr) out->push_back(widget);
  return widget;
}

void StoreButtonModeLocked::update_size() {
  buy->scaleLoose(size_.width, size_.height * 0.5f);
  play_once->scaleLoose(size_.width, size_.height * 0.5f);
  update_position();
}

void StoreButtonModeLocked::update_position() {
  position_around_point_vertical(buy, position_, play_once, 0);
}
