#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ui_kit/scrollable_text_box.h"

// The main menu's tip line: every tip once per cycle, in a fresh random order each cycle, a new
// one every ten seconds while the line is on screen.
class TipText : public ScrollableTextBox {
 public:
  // Where tips come from; the main menu's tip list installs itself here.
  static std::function<std::vector<std::string>()> tip_source;
  static constexpr float kTipSeconds = 10.0f;

  // Tips: the given list, or the installed source when the list is empty.
  static TipText* create(const std::string& text, float padding_y, NodeVector* out = nullptr,
                         std::vector<std::string> tips = {});

  void shuffle();
  void reset();
  void next_tip();

  const std::vector<int>& get_order() const { return order; }

 protected:
  TipText() = default;

 private:
  std::mt19937 engine_{std::random_device{}()};
  std::vector<std::string> tips;
  std::vector<int> order;
  std::size_t position = 0;
};
