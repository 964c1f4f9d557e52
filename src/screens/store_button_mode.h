#pragma once

#include <string>

#include "ui_kit/node_vector.h"

class StoreButtonOneTime;

// The store's button for a mode: buying unlocks the mode, trying plays its demo.
class StoreButtonMode {
 public:
  // Shown as owned at once when the mode is already unlocked.
  static StoreButtonOneTime* create(const std::string& name, int price, int mode,
                                    NodeVector* out = nullptr,
                                    const std::string& picture_key = "storeButton");
};
