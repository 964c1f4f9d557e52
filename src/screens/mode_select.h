#pragma once

#include "ui_kit/my_layer_refreshable.h"

namespace engine::ui {
class PageView;
}
class MenuButton;

// Where a game is chosen: swipeable cards with the player's statistics, or a table of buttons
// when the card view is switched off, for the normal modes or, once one is owned, the hardcore
// ones. The card view opens on the player's favourite mode.
class ModeSelect : public MyLayerRefreshable {
 public:
  static ModeSelect* create();

  void create_nodes() override;
  // Remembers the card in view before the content is thrown away.
  void refresh() override;
  void onExit() override;

  // True when the player owns at least one hardcore mode.
  static bool hardcore_modes_exist();

  bool is_hardcore_view() const { return hardcore_view; }
  bool is_hardcore_unlocked() const { return hardcore_unlocked; }
  int get_page() const { return page; }
  // Null in the button view.
  engine::ui::PageView* get_page_view() const { return page_view; }
  // Null while no hardcore mode is owned.
  MenuButton* get_hardcore_button() const { return hardcore_button; }

 protected:
  ModeSelect() : MyLayerRefreshable(false) {}
  bool init() override;

 private:
  // The list the screen shows: the hardcore modes only in the hardcore view with one owned.
  bool shows_hardcore() const;
  void create_card_view();
  void create_buttons();
  void create_hardcore_button();
  void remember_page();

  bool hardcore_unlocked = false;
  bool hardcore_view = false;
  int page = 1;
  engine::ui::PageView* page_view = nullptr;
  MenuButton* hardcore_button = nullptr;
};
