/*
 * Builds a picture and a comma-grouped amount as one node that is sized and placed as a unit.
 * Changing the amount means rewriting the text, then sizing, then positioning, since each step
 * reads what the one before it left behind.
 */
#include "ui_kit/currency_display.h"

#include "engine/core/sprite.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"
#include "progress/format_with_commas.h"
#include "ui_kit/label_animated.h"
#include "ui_kit/layer_functions.h"

CurrencyDisplay* CurrencyDisplay::create(int amount, NodeVector* out) {
  auto* display = new CurrencyDisplay();
  // A failed init returns null here, so the caller's list only ever receives a usable display.
  if (!engine::autoreleaseIfInitialised(display, display->init_display(amount))) return nullptr;
  if (out != nullptr) out->push_back(display);
  return display;
}

bool CurrencyDisplay::init_display(int value) {
  amount = value;
  sprite = engine::Sprite::create(SM("currency"));
  label =
      LabelAnimated::createWithTTF(format_with_commas(amount), AssetManager::get_instance()->font(),
                                   static_cast<float>(font_size()), engine::Size::ZERO,
                                   engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  // Both parts are checked before either is added or used.
  if (sprite == nullptr || label == nullptr) return false;
  label->setTextColor(GET_THEME_COLOR("currencyLabel"));
  addChild(sprite);
  addChild(label);
  set_label_string();
  // The natural size just measured from the text becomes the starting size, which update_size()
  // reads.
  size_ = content_size_;
  update_size();
  return true;
}

void CurrencyDisplay::set_label_string() {
  label->setString(format_with_commas(amount));
  const engine::Size text = label->getContentSize();
  // The extra width makes room for the picture, drawn at 0.75 of the height: text of 100 by 40
  // gives 130 by 40.
  content_size_ = engine::Size(text.width + text.height * 0.75f, text.height);
}

void CurrencyDisplay::update_size() {
  label->scaleByHeight(size_.height, size_.width);
  sprite->scaleByHeight(size_.height * 0.75f);
}

void CurrencyDisplay::update_position() {
  position_around_point_horizontal(sprite, position_, label, padding_.x);
}
