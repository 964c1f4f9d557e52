#pragma once

#include <functional>
#include <string>

#include "screens/store_button.h"
#include "ui_kit/node_vector.h"

class CurrencyDisplay;

// An item that can be bought again and again (the permanent bonuses, a locked mode's single
// game): every completed tap on the panel pays the price and runs the purchase.
class StoreButtonRecurring : public StoreButton {
 public:
  static StoreButtonRecurring* create(const std::string& name, int price,
                                      const std::function<void()>& purchase,
                                      NodeVector* out = nullptr,
                                      const std::string& picture_key = "storeButton");

  // Asked before the payment: a purchase that could not take effect now is not paid for.
  void set_precondition(const std::function<bool()>& condition) { precondition = condition; }
  // Pays and, when the payment went through, runs the purchase.
  void buy();

  void update_size() override;
  void update_position() override;

  CurrencyDisplay* get_price_display() const { return price_display; }
  int get_price() const { return price; }

 protected:
  StoreButtonRecurring() = default;

 private:
  CurrencyDisplay* price_display = nullptr;
  int price = 0;
  std::function<void()> purchase;
  std::function<bool()> precondition;
};
