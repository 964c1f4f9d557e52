/*
 * Runs a chain of cards, each paying its coins once. A tap on a visible card collects, cross-fades
 * from the level to the coins and text, and a timed action then calls leave, which enters the next
 * card or removes the popup. Every part starts transparent, so the first card needs enter from
 * outside, while later cards get it from the one before. The links to the next card and the popup
 * are plain pointers that retain nothing, so their targets must outlive their use here.
 */
#include "screens/level_up_reward.h"

#include "engine/actions/color_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/core/label.h"
#include "engine/ui/button.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"
#include "progress/store_manager.h"
#include "screens/reward_popup.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/text_box.h"

LevelUpReward* LevelUpReward::create(int level, int coins, const std::string& text) {
  auto* card = new LevelUpReward();
  card->autorelease();
  if (!card->init_card(level, coins, text)) return nullptr;
  return card;
}

bool LevelUpReward::init_card(int reached, int amount, const std::string& text) {
  level = reached;
  coins = amount;
  button = engine::ui::Button::create(SM("levelUpReward"));
  level_label = create_label(std::to_string(level), "levelUpRewardLevel");
  coin_display = CurrencyDisplay::create(coins);
  text_box = TextBox::create(text, true);
  if (!button || !level_label || !coin_display || !text_box) return false;
  level_label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  text_box->get_label()->setTextColor(GET_THEME_COLOR("levelUpRewardText"));
  text_box->get_label()->setAlignment(engine::TextHAlignment::CENTER);
  // Zero opacity is more than a look: turn_over reads the button's opacity to tell whether this
  // card has been entered yet.
  button->setOpacity(0);
  level_label->setOpacity(0);
  coin_display->setOpacity(0);
  text_box->setOpacity(0);
  addChild(button);
  addChild(level_label, 1);
  addChild(coin_display, 2);
  addChild(text_box, 2);
  button->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended) turn_over();
  });
  content_size_ = button->getContentSize();
  size_ = content_size_;
  update_size();
  return true;
}

void LevelUpReward::update_size() {
  const float w = size_.width;
  const float h = size_.height;
  const float p = padding_.y;
  // Picture and level share the height left after one padding, 70 to 30. With a height of 210 and
  // a padding of 10 they ask for 140 and 60, which with the padding fills the 210.
  button->scaleByHeight(0.7f * (h - p));
  level_label->scaleByHeight(0.3f * (h - p));
  // The collected face (coins and bonuses) shows where the card was, across the popup: the
  // card's picture alone is too narrow for a readable amount and a line like "+1 multiplier".
  const float face = popup != nullptr ? popup->getContentSize().width * 0.9f : 3.0f * w;
  coin_display->scaleByHeight(0.22f * h, face);
  text_box->set_values(face, 0.45f * h, 0.16f * h);
  update_position();
}

void LevelUpReward::update_position() {
  position_around_point_vertical(button, position_, level_label, padding_.y);
  // The text box hangs from the coin display, so the coins must be placed first.
  coin_display->setPosition(button->getPosition() + engine::Vec2(0, 0.15f * size_.height));
  text_box->positionBelow(coin_display, 0);
}

void LevelUpReward::enter() {
  button->runAction(engine::FadeIn::create(0.5f));
  level_label->runAction(engine::FadeIn::create(0.5f));
}

bool LevelUpReward::collect() {
  if (collected) return false;
  // Set before the coins are added, so a repeated call returns false and pays nothing.
  collected = true;
  StoreManager::get_instance()->add_currency(coins);
  return true;
}

void LevelUpReward::turn_over() {
  // Only the card on top, once: a second tap or a tap on a card not yet shown does nothing.
  if (button->getOpacity() == 0 || !collect()) return;
  button->setTouchEnabled(false);
  text_box->runAction(engine::FadeIn::create(0.5f));
  coin_display->runAction(engine::FadeIn::create(0.5f));
  level_label->runAction(engine::FadeOut::create(0.2f));
  button->runAction(engine::FadeOut::create(0.5f));
  // The longest fade takes half a second, which leaves the coins and text fully shown for about
  // 1.25 seconds.
  engine::Node::runAction(engine::Sequence::create(
      {engine::DelayTime::create(1.75f), engine::CallFunc::create([this] { leave(); })}));
}

void LevelUpReward::leave() {
  // Called from this card's own action: it must outlive its removal until the call returns.
  retain();
  // A following card takes precedence, so the popup is removed only by the last one. That last
  // card does not remove itself separately; with neither link set it stays where it is.
  if (next != nullptr) {
    next->enter();
    removeFromParentAndCleanup(true);
  } else if (popup != nullptr) {
    popup->removeFromParentAndCleanup(true);
  }
  release();
}
