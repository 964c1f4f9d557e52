#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

// A colour together with its normalised text, settable from either side, so code that shows or
// stores a colour as text never holds a text and a colour that disagree.
class HexColor {
 public:
  HexColor();
  explicit HexColor(std::string_view text) { set_color(text); }
  explicit HexColor(const engine::Color4B& color) { set_color(color); }

  void set_color(std::string_view text);
  void set_color(const engine::Color4B& color);

  const engine::Color4B& color() const { return rgba; }
  const std::string& text() const { return hex; }

  static engine::Color4B string_to_color(std::string_view text);
  static std::string color_to_string(const engine::Color4B& color);

 private:
  engine::Color4B rgba;
  std::string hex;
};
