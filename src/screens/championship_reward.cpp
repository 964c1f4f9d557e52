/*
 * Builds a caption with a coin display below it and fits both into the node's height. Creation
 * measures the two parts at their natural size, then update_size() scales them and hands over to
 * update_position().
 */
#include "screens/championship_reward.h"

#include <algorithm>

#include "engine/core/label.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/layer_functions.h"

ChampionshipReward* ChampionshipReward::create(int amount, NodeVector* out) {
  auto* reward = new ChampionshipReward();
  // Autoreleasing before the setup lets a failed one return null without a release, and out
  // receives only a finished node.
  reward->autorelease();
  if (!reward->init_reward(amount)) return nullptr;
  if (out != nullptr) out->push_back(reward);
  return reward;
}

bool ChampionshipReward::init_reward(int amount) {
  label =
      engine::Label::createWithTTF("Championship coins won: ", AssetManager::get_instance()->font(),
                                   static_cast<float>(font_size()));
  coins = CurrencyDisplay::create(amount);
  if (label == nullptr || coins == nullptr) return false;
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The theme's text colour: the plain label colour is lost on the light themes.
  label->setTextColor(GET_THEME_COLOR("otherText"));
  addChild(label);
  addChild(coins);
  const engine::Size text = label->getContentSize();
  const engine::Size display = coins->getContentSize();
  content_size_ = engine::Size(std::max(text.width, display.width), text.height + display.height);
  // update_size() reads size_, so it must be set first.
  size_ = content_size_;
  update_size();
  return true;
}

void ChampionshipReward::update_size() {
  // The padding comes off before halving: a height of 110 with padding 10 leaves 50 for each part.
  const float half = (size_.height - padding_.y) * 0.5f;
  label->scaleByHeight(half);
  coins->scaleByHeight(half);
  update_position();
}

void ChampionshipReward::update_position() {
  position_around_point_vertical(label, position_, coins, padding_.y);
}
