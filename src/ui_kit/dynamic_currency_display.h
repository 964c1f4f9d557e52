#pragma once

#include "ui_kit/currency_display.h"

// The player's coin balance, as the info bar shows it: it counts up with a swell, counts down
// with a reveal, and shakes when a payment asks for more than there is.
class DynamicCurrencyDisplay : public CurrencyDisplay {
 public:
  static DynamicCurrencyDisplay* create(NodeVector* out = nullptr);

  // Shows the amount again with every animation stopped.
  void refresh();
  void add_currency(int n);
  void remove_currency(int n);

 protected:
  DynamicCurrencyDisplay() = default;
};
