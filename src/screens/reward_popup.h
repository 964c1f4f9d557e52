#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "progress/user_manager.h"
#include "screens/level_up_reward.h"
#include "ui_kit/popup.h"

// "Congratulations!": one card per level gained, tapped through one after another.
class RewardPopup : public Popup {
 public:
  static constexpr int kZOrder = 7;

  // Null for an empty list: there is nothing to congratulate on.
  static RewardPopup* create(const std::vector<LevelReward>& rewards, const engine::Size& size,
                             const engine::Vec2& position);
  // The player left before tapping every card: the rest pay now, so level-up coins are never
  // lost. Cards already collected do not pay again.
  void pay_uncollected();

  // Every card, also those that have already left the popup.
  const std::vector<engine::RefPtr<LevelUpReward>>& get_cards() const { return cards; }

 private:
  RewardPopup() : Popup("popUpBG", false) {}
  bool init_cards(const std::vector<LevelReward>& rewards);

  std::vector<engine::RefPtr<LevelUpReward>> cards;
};
