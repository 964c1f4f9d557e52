#pragma once

#include <string>

// What one combo level is worth: the congratulation it shows, the special block it asks for and
// the swaps it pays in the modes that reward swaps.
struct Combo {
  std::string text_key;  // theme value key of the congratulation text
  float label_height;    // share of the screen height, before the theme's size percentage
  int special;           // special block type asked for, 0 for none
  int swaps;             // swaps paid by the step
};
