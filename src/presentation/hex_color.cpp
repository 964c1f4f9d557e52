/*
 * Keeps a colour and its text in step by deriving both from the one input of each set_color()
 * call, with ColorString parsing text and color_to_string() writing digits.
 */
#include "presentation/hex_color.h"

#include <cstdint>

#include "presentation/color_string.h"

HexColor::HexColor() { set_color(engine::Color4B(255, 255, 255, 255)); }

void HexColor::set_color(std::string_view text) {
  ColorString parsed(text);
  hex = parsed.str();
  rgba = parsed.color();
}

void HexColor::set_color(const engine::Color4B& color) {
  rgba = color;
  hex = color_to_string(color);
}

engine::Color4B HexColor::string_to_color(std::string_view text) {
  return ColorString(text).color();
}

std::string HexColor::color_to_string(const engine::Color4B& color) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  std::string text = "#";
  for (uint8_t byte : {color.r, color.g, color.b, color.a}) {
    // High half first: the byte 0xA5 is written as 'A', then '5'.
    text.push_back(DIGITS[byte >> 4]);
    text.push_back(DIGITS[byte & 0x0F]);
  }
  return text;
}
