#pragma once

#include <functional>
#include <string>

#include "screens/store_button.h"
#include "ui_kit/node_vector.h"

namespace engine {
class Label;
}
class CurrencyDisplay;
class Scale9Button;

// An item bought once (a mode, a theme, the same-type blocker), with a small "Try" panel beside
// it that shows the item for free while it is not owned.
class StoreButtonOneTime : public StoreButton {
 public:
  static StoreButtonOneTime* create(const std::string& name, int price,
                                    const std::function<void()>& purchase,
                                    NodeVector* out = nullptr,
                                    const std::string& picture_key = "storeButton");

  // What the try panel shows. An item with nothing to show (the same-type blocker) has no try
  // panel: it is hidden and the item's panel stands in the middle.
  void set_try_function(const std::function<void()>& function);
  // Pays once and runs the purchase; the screen is then rebuilt with the new ownership.
  void buy();
  void try_item();

  void update_size() override;
  void update_position() override;

  CurrencyDisplay* get_price_display() const { return price_display; }
  Scale9Button* get_try_panel() const { return try_panel; }
  engine::Label* get_try_label() const { return try_label; }
  int get_price() const { return price; }

 protected:
  StoreButtonOneTime() = default;

 private:
  CurrencyDisplay* price_display = nullptr;
  Scale9Button* try_panel = nullptr;
  engine::Label* try_label = nullptr;
  int price = 0;
  std::function<void()> purchase;
  std::function<void()> try_function;
};
