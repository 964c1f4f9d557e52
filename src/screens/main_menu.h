#pragma once

#include "ui_kit/my_layer_refreshable.h"

class HourlyReward;
class MenuButton;
class TipText;

// The bottom screen of the game: a column of large buttons (continue, play and the screens the
// game has), the online-services buttons in the top right corner, a tip line at the bottom and,
// every few hours, the gift parcel over the column.
class MainMenu : public MyLayerRefreshable {
 public:
  static constexpr int kGiftTag = 2;
  static constexpr int kGiftZOrder = 10;
  static constexpr float kGiftCheckInterval = 5.0f;
  // Six hours between two gifts, and before the first.
  static constexpr long long kGiftWaitSeconds = 21600;

  static MainMenu* create();

  void create_nodes() override;
  void onEnter() override;
  void update(float dt) override;

  // Offers a parcel when one is due and none is shown.
  void check_for_gift();
  // The parcel has been opened and has left the screen.
  void gift_opened(HourlyReward* parcel);

  TipText* get_tip_text() const { return tip_text; }
  HourlyReward* get_gift() const;

 protected:
  bool init() override;

 private:
  MainMenu() : MyLayerRefreshable(false) {}
  void create_gpg_buttons();
  void create_tip_text();
  void add_screen_button(const char* text, const std::function<MyLayer*()>& factory);
  // Moves the column by dy over half a second, its stored places at once.
  void slide_column(float dy);

  TipText* tip_text = nullptr;
  float gift_countdown = 0;
};
