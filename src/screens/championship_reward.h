#pragma once

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

namespace engine {
class Label;
}
class CurrencyDisplay;

// The coins a Championship game won, under the experience bar of the game-over screen.
class ChampionshipReward : public MyNode {
 public:
  static ChampionshipReward* create(int amount, NodeVector* out = nullptr);
  void update_size() override;
  void update_position() override;

  engine::Label* get_label() const { return label; }
  CurrencyDisplay* get_coins() const { return coins; }

 private:
  ChampionshipReward() = default;
  bool init_reward(int amount);

  engine::Label* label = nullptr;
  CurrencyDisplay* coins = nullptr;
};
