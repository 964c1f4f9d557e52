#pragma once

#include "ui_kit/my_layer_refreshable.h"

namespace engine::ui {
class ScrollView;
}

// Where coins are spent: the permanent bonuses, the modes, the themes and the same-type blocker,
// in titled sections of one scrolling column. The info bar shows the balance and follows every
// purchase; the catalogue is rebuilt on entry and after each one-time purchase.
class Store : public MyLayerRefreshable {
 public:
  static Store* create();

  void create_nodes() override;
  // Keeps the column where the player left it: a purchase or a finished demo rebuilds the
  // screen, and the rebuilt one should not jump back to the top.
  void refresh() override;

  // The store is what the player sees, or is on its way there in this frame: a payment that
  // fails then opens no second store.
  static bool is_showing();

 protected:
  Store() : MyLayerRefreshable(true) {}
  bool init() override;

 private:
  engine::ui::ScrollView* scroll_view = nullptr;
  float scrolled_percent = 0;
};
