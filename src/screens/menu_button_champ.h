#pragma once

#include "ui_kit/menu_button.h"

class CurrencyDisplay;

// Championship's button: its title over the entry fee. A completed tap pays the fee and starts
// the game; without the coins nothing starts.
class MenuButtonChamp : public MenuButton {
 public:
  static constexpr int entry_fee = 1000;

  static MenuButtonChamp* create(NodeVector* out = nullptr);

  void update_size() override;
  void update_position() override;

  CurrencyDisplay* get_fee_display() const { return fee; }

 protected:
  MenuButtonChamp() = default;

 private:
  bool init_champ();

  CurrencyDisplay* fee = nullptr;
};
