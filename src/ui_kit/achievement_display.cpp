#include "ui_kit/achievement_display.h"

#include <algorithm>

#include "engine/actions/color_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"
#include "progress/achievement.h"
#include "ui_kit/currency_display.h"
#include "ui_kit/my_layer.h"

namespace {

// Banners whose end still takes an entry off the achievement queue.
std::vector<AchievementDisplay*>& live_banners() {
  static std::vector<AchievementDisplay*> banners;
  return banners;
}

}  // namespace

AchievementDisplay::~AchievementDisplay() { std::erase(live_banners(), this); }

void AchievementDisplay::forget_waiting_banners() {
  for (AchievementDisplay* banner : live_banners()) banner->on_removed = nullptr;
  live_banners().clear();
}

AchievementDisplay* AchievementDisplay::create(Achievement* achievement, NodeVector* out) {
  if (achievement == nullptr) return nullptr;
  auto* display = new AchievementDisplay();
  if (!engine::autoreleaseIfInitialised(display, display->build(achievement))) return nullptr;
  if (out != nullptr) out->push_back(display);
  return display;
}

bool AchievementDisplay::build(Achievement* achievement) {
  if (!engine::Node::init()) return false;
  background = engine::Sprite::create(SM("achievementBG"));
  if (background == nullptr || background->getContentSize().width <= 0) return false;
  // The card is laid out at the picture's own size; scaling the card scales everything.
  const engine::Size card = background->getContentSize();
  setContentSize(card);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  background->setAnchorPoint(engine::Vec2::ZERO);
  background->setPosition(engine::Vec2::ZERO);
  addChild(background, -1);

  // Margins follow the card's width up to a card twice as wide as high; the shipped banners are
  // much wider, and margins of a twentieth of their width would leave the description a sliver.
  // Such wide banners keep a square at their left end for the emblem they draw there.
  const float measure = std::min(card.width, 2 * card.height);
  const float m = 0.05f * measure;
  const float g = 0.025f * measure;
  const float left = card.width > 3 * card.height ? 0.85f * card.height : m;
  const float text_width = card.width - left - m;
  // The banner picture's frame runs about a tenth of its height in from the top and a seventh in
  // from the bottom (its shadow lies below); the text keeps clear of it and fills what is left.
  const float top = card.height * 0.84f;
  const float bottom = card.height * 0.19f;
  const float column = top - bottom;
  const std::string& font = AssetManager::get_instance()->font();
  title = engine::Label::createWithTTF(achievement->title, font, static_cast<float>(font_size()));
  if (title == nullptr) return false;
  title->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("achievementTitle"), 255));
  title->scaleByHeight(column * 0.42f, text_width * 0.65f);
  title->setAnchorPoint(engine::Vec2(0, 1));
  title->setPosition(engine::Vec2(left, top));
  addChild(title);

  reward = CurrencyDisplay::create(achievement->reward);
  if (reward == nullptr) return false;
  reward->scaleByHeight(title->height(), text_width - title->width() - g);
  reward->positionLeftOf(engine::Vec2(card.width - m, top - title->height() * 0.5f), 0);
  addChild(reward);

  // The description takes the largest size its box holds, up to the title's: a short one fills
  // its line, a long one wraps onto two; lines are held to 1.2 of the size where the font spaces
  // them wider.
  const float text_height = std::max(1.0f, top - bottom - title->height() - g);
  const float start =
      std::max(1.0f, std::min(text_height, static_cast<float>(font_size()) * title->getScale()));
  description = engine::Label::createWithTTF(achievement->description, font, start,
                                             engine::Size(text_width, text_height),
                                             engine::TextHAlignment::LEFT,
                                             engine::TextVAlignment::CENTER);
  if (description == nullptr) return false;
  engine::Label* one_line = engine::Label::createWithTTF("A", font, start);
  if (one_line != nullptr && one_line->getContentSize().height > 0) {
    description->setLineAdvance(std::min(1.0f, 1.2f * start / one_line->getContentSize().height));
  }
  description->setOverflow(engine::Label::Overflow::SHRINK);
  description->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("achievementText"), 255));
  description->setAnchorPoint(engine::Vec2(0, 1));
  description->setPosition(engine::Vec2(left, title->getPositionY() - title->height() - g));
  addChild(description);

  if (!achievement->unlocked) setOpacity(64);
  return true;
}

AchievementDisplay* AchievementDisplay::createWithAnimation(
    Achievement* achievement, MyLayer* layer, int index, const std::function<void()>& on_removed) {
  if (layer == nullptr) return nullptr;
  AchievementDisplay* banner = create(achievement);
  if (banner == nullptr) return nullptr;
  // A banner announces an unlock, so it is never drawn dimmed.
  banner->setOpacity(255);
  banner->scaleByHeight(layer->layer_size.height * 0.2f, layer->layer_size.width);
  const float h = banner->height();
  banner->positionBelow(engine::Vec2(layer->layer_center.x,
                                     layer->banner_top() - (static_cast<float>(index) - 0.99f) * h),
                        0);
  banner->on_removed = on_removed;
  if (on_removed) live_banners().push_back(banner);
  layer->addChild(banner, kBannerZOrder);
  banner->runAction(engine::Sequence::create(
      engine::EaseBackOut::create(engine::MoveBy::create(0.5f, engine::Vec2(0, -h))),
      engine::DelayTime::create(1.75f), engine::FadeOut::create(0.45f),
      engine::CallFunc::create([banner] {
        if (banner->on_removed) banner->on_removed();
      }),
      engine::RemoveSelf::create()));
  return banner;
}
