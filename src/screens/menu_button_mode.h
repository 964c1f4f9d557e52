#pragma once

#include <string>

#include "ui_kit/node_vector.h"

class MenuButton;

// The button that starts a mode from the mode selection. A locked mode's button is greyed and
// leads to the store; Championship gets its own button with the entry fee on it.
class MenuButtonMode {
 public:
  static MenuButton* create(int mode, const std::string& text, NodeVector* out = nullptr);
};
