#pragma once

#include <functional>
#include <vector>

#include "engine/core/node.h"
#include "ui_kit/node_vector.h"

struct Achievement;
class CurrencyDisplay;
class MyLayer;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One achievement as a card: title, coin reward and description on the achievement picture.
// In lists it stands still (dimmed while locked); as a banner it slides down from the top of the
// screen, waits, fades and goes away, stacked below the banners already showing.
class AchievementDisplay : public engine::Node {
 public:
  static constexpr int kBannerZOrder = 100;

  static AchievementDisplay* create(Achievement* achievement, NodeVector* out = nullptr);
  // on_removed runs when the banner has gone (not when its screen is torn down first, nor once
  // its achievement has moved on to another screen).
  static AchievementDisplay* createWithAnimation(Achievement* achievement, MyLayer* layer,
                                                 int index,
                                                 const std::function<void()>& on_removed);

  // The waiting banners were shown again on a new screen and the queue emptied: the banners
  // still on older screens (paused under it) must not take entries off the queue when they end.
  static void forget_waiting_banners();

  ~AchievementDisplay() override;

  engine::Label* get_title() const { return title; }
  engine::Label* get_description() const { return description; }
  CurrencyDisplay* get_reward() const { return reward; }

 protected:
  AchievementDisplay() = default;

 private:
  bool build(Achievement* achievement);

  std::function<void()> on_removed;
  engine::Sprite* background = nullptr;
  engine::Label* title = nullptr;
  CurrencyDisplay* reward = nullptr;
  engine::Label* description = nullptr;
};
