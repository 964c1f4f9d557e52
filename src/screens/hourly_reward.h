#pragma once

#include <functional>

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

namespace engine::ui {
class Button;
}
class CurrencyDisplay;

// The hourly gift: a parcel on the main menu that pays its coins on the first completed tap,
// shows the amount, jumps and goes away.
class HourlyReward : public MyNode {
 public:
  static HourlyReward* create(const std::function<void(HourlyReward*)>& on_opened, int amount,
                              NodeVector* out = nullptr);
  void update_size() override;
  void update_position() override;

  int get_amount() const { return amount; }
  bool is_opened() const { return opened; }
  engine::ui::Button* get_button() const { return button; }
  CurrencyDisplay* get_amount_display() const { return amount_display; }

 private:
  HourlyReward() = default;
  bool init_reward(const std::function<void(HourlyReward*)>& on_opened, int amount);
  void open();

  int amount = 0;
  bool opened = false;
  engine::ui::Button* button = nullptr;
  CurrencyDisplay* amount_display = nullptr;
  std::function<void(HourlyReward*)> on_opened;
};
