#pragma once

#include <string>

#include "ui_kit/node_vector.h"

class StoreButtonOneTime;

// The store's button for a theme: buying unlocks it, trying plays a game in it for a while.
class StoreButtonTheme {
 public:
  // Shown as owned at once when the theme is already unlocked.
  static StoreButtonOneTime* create(const std::string& name, int price, int theme,
                                    NodeVector* out = nullptr);
};
