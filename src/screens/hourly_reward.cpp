/*
 * Builds a tappable parcel whose coin amount stays transparent until it is opened. The end of a
 * touch calls open, which pays and records the gift at once, then starts the fades and the jump,
 * and after one second takes the node off its parent and tells the owner. The opened flag is set
 * before anything else happens, so payment, counting and removal happen once per parcel.
 */
#include "screens/hourly_reward.h"

#include "engine/actions/color_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/ui/button.h"
#include "persistence/scrambling.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"
#include "ui_kit/currency_display.h"

HourlyReward* HourlyReward::create(const std::function<void(HourlyReward*)>& on_opened, int amount,
                                   NodeVector* out) {
  auto* reward = new HourlyReward();
  reward->autorelease();
  // The node is already in the autorelease pool, so a failed setup only returns null and the pool
  // frees it. The caller's list is touched only on success.
  if (!reward->init_reward(on_opened, amount)) return nullptr;
  if (out != nullptr) out->push_back(reward);
  return reward;
}

bool HourlyReward::init_reward(const std::function<void(HourlyReward*)>& callback, int coins) {
  amount = coins;
  on_opened = callback;
  button = engine::ui::Button::create(SM("reward"));
  amount_display = CurrencyDisplay::create(amount);
  if (button == nullptr || amount_display == nullptr) return false;
  amount_display->setOpacity(0);
  addChild(button);
  addChild(amount_display, 1);
  button->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Began) AudioManager::play_sound("giftOpen");
    if (type == engine::ui::TouchEventType::Ended) open();
  });
  content_size_ = button->getContentSize();
  size_ = content_size_;
  // Needs size_ and both children in place: the amount's height is a fifth of size_.height, so a
  // parcel 200 high asks for an amount 40 high, limited by the button's width.
  update_size();
  return true;
}

void HourlyReward::update_size() {
  button->setScale(scale_x_);
  amount_display->scaleByHeight(size_.height * 0.2f, button->width());
}

void HourlyReward::update_position() {
  button->setPosition(position_);
  amount_display->setPosition(position_);
}

void HourlyReward::open() {
  if (opened) return;
  opened = true;
  StoreManager::get_instance()->add_currency(amount);
  UserManager::set_last_reward_time(time_in_seconds());
  // Counted with the payment, not when the parcel has left: a player who leaves the menu during
  // the second of its jump still has the gift counted.
  UserManager::increment_hourly_rewards_opened();
  button->setTouchEnabled(false);
  button->runAction(engine::FadeOut::create(0.5f));
  amount_display->runAction(engine::FadeIn::create(0.5f));
  // The jump has no net displacement: the parcel rises by its own height and lands where it
  // started.
  runAction(engine::JumpBy::create(0.5f, engine::Vec2(0, 0), size_.height, 1));
  // On the carrier itself, so the removal and the callback run once, not once per child.
  engine::Node::runAction(
      engine::Sequence::create({engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                  // Removal may drop the last reference held by the parent, yet
                                  // the callback still receives this node; the extra reference
                                  // keeps it alive until the callback returns.
                                  retain();
                                  removeFromParentAndCleanup(true);
                                  if (on_opened) on_opened(this);
                                  release();
                                })}));
}
