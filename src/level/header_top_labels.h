#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {
class Label;
}
class ScoreCalculator;

// The small line of counters at the top of the header: swaps made, number of types and, where the
// mode shows it, the multiplier. Without the multiplier the two counters stack in two rows so
// they stay readable in a narrow header.
class HeaderTopLabels : public engine::Node {
 public:
  static HeaderTopLabels* create(ScoreCalculator* calculator);

  void enable_multiplier();
  bool multiplier_enabled() const { return multiplier_label != nullptr; }
  void update_strings();
  float string_width() const;
  // Whether the labels' line, as they read now, is wider than the share of the width it may take
  // (then the header sizes itself again).
  bool line_too_wide() const;
  // Returns the header's line height, its height per slot; the labels get one common scale that
  // fits that height unless their line is too wide (w is a quarter of the header's width).
  float scale_constant_height(float h, float w, float gap_y, float gap_x, int count);
  // Places the labels around the node's own centre.
  void update_position();

  engine::Label* get_swapped_label() const { return swapped_label; }
  engine::Label* get_types_label() const { return types_label; }
  engine::Label* get_multiplier_label() const { return multiplier_label; }

 private:
  explicit HeaderTopLabels(ScoreCalculator* calculator) : calculator(calculator) {}
  bool init_labels();

  ScoreCalculator* calculator;
  engine::Label* swapped_label = nullptr;
  engine::Label* types_label = nullptr;
  engine::Label* multiplier_label = nullptr;
  std::vector<engine::Label*> items;
  float gap_y = 0;
  float gap_x = 0;
  int count = 2;
  float line_height = 0;
};

// A text label in the active theme's font at the game's text size, coloured by a theme key.
engine::Label* create_header_label(const std::string& text, const std::string& colour_key);
