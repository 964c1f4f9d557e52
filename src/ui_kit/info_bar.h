#pragma once

#include "ui_kit/my_node.h"

namespace engine::ui {
class Button;
}
namespace tumbrix {
class Checkbox;
}
class DynamicCurrencyDisplay;

// The strip at the top of screens: the back button, the music and sound switches and the coin
// balance.
class InfoBar : public MyNode {
 public:
  static InfoBar* create();

  void set_dimensions(float height, float width);
  void update_size() override;
  void update_position() override;
  // Lays the bar out again and shows the stored mute settings.
  void refresh();
  void update_mute_buttons();

  DynamicCurrencyDisplay* get_currency_display() const { return currency; }
  engine::ui::Button* get_back_button() const { return back; }
  tumbrix::Checkbox* get_music_switch() const { return music; }
  tumbrix::Checkbox* get_sound_switch() const { return sound; }
  engine::Node* get_background() const { return background; }

 protected:
  InfoBar() = default;

 private:
  bool init_bar();

  engine::Node* background = nullptr;
  DynamicCurrencyDisplay* currency = nullptr;
  engine::ui::Button* back = nullptr;
  tumbrix::Checkbox* music = nullptr;
  tumbrix::Checkbox* sound = nullptr;
};
