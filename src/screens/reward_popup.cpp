/*
 * Builds a popup with one card per level reward, stacked in one spot and chained so that each card
 * knows its successor. Creation rejects an empty list, sets up the popup itself and then the
 * cards, and only the front card is told to enter. The popup holds counted references to the
 * cards, so payment can still reach a card that is no longer its child.
 */
#include "screens/reward_popup.h"

#include "engine/core/label.h"
#include "screens/level_up_reward.h"
#include "ui_kit/layer_functions.h"

RewardPopup* RewardPopup::create(const std::vector<LevelReward>& rewards, const engine::Size& size,
                                 const engine::Vec2& position) {
  if (rewards.empty()) return nullptr;
  auto* popup = new RewardPopup();
  if (!popup->init() || !popup->my_init(size, position) || !popup->init_cards(rewards)) {
    popup->release();
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

bool RewardPopup::init_cards(const std::vector<LevelReward>& rewards) {
  const engine::Size size = getContentSize();
  // In the theme's text colour, which reads on its popup panel.
  engine::Label* title = create_label("Congratulations!", "otherText");
  if (title == nullptr) return false;
  title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  title->scaleByHeight(size.height * 0.2f, size.width * 0.9f);
  addChild(title, 1);
  const int n = static_cast<int>(rewards.size());
  for (int i = 0; i < n; ++i) {
    const LevelReward& reward = rewards[static_cast<std::size_t>(i)];
    LevelUpReward* card = LevelUpReward::create(reward.level, reward.coins, reward.text);
    if (card == nullptr) return false;
    card->set_popup(this);
    card->set_padding(0, size.height * 0.02f);
    card->scaleByHeight(size.height * 0.6f);
    // The link is made before the push, while back() is still the previous card. The last card
    // keeps no successor.
    if (!cards.empty()) cards.back()->set_next(card);
    cards.push_back(card);
    // The first card lies on top.
    addChild(card, n - i + 1);
  }
  // Title and front card are laid out as a pair around the centre, and the other cards then copy
  // the front card's position. front() is valid because create() has turned away an empty list.
  position_around_point_vertical(title, get_center(), cards.front().get(), size.height * 0.05f);
  for (const auto& card : cards) card->setPosition(cards.front()->getPosition());
  cards.front()->enter();
  return true;
}

void RewardPopup::pay_uncollected() {
  for (const auto& card : cards) card->collect();
}
