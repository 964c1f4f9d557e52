/*
 * Tries each space as the break and keeps the smallest longer-line width; the space at the break
 * belongs to neither line.
 */
#include "ui_kit/two_line_break.h"

#include <algorithm>

std::optional<float> narrowest_two_line_width(
    const std::string& text, const std::function<float(const std::string&)>& width) {
  std::optional<float> best;
  for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
    const float longer = std::max(width(text.substr(0, at)), width(text.substr(at + 1)));
    if (!best || longer < *best) best = longer;
  }
  return best;
}
