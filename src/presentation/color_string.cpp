/*
 * Turns hand-written colour text into nine upper-case characters, and those into four byte
 * channels. Both constructors store that fixed-length form, so color() reads its positions without
 * checking the length again. The literal operator takes the same path through a temporary
 * ColorString.
 */
#include "presentation/color_string.h"

#include <cstdint>

#include "presentation/hex_color.h"

namespace {

constexpr std::size_t SHORT_FORM_MAX = 5;
constexpr std::string_view OPAQUE_WHITE = "#FFFFFFFF";

char to_upper_ascii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Theme files are written by hand; a stray character still yields some colour rather than an
// error, so digits outside 0-9/A-F are taken at face value (their distance from '0').
int digit_value(char c) {
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return static_cast<int>(c) - '0';
}

uint8_t channel(const std::string& text, std::size_t at) {
  // 'G' counts as 23, so "GG" gives 23 * 16 + 23 = 391, which the mask below cuts to 135.
  int value = digit_value(text[at]) * 16 + digit_value(text[at + 1]);
  return static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

std::string ColorString::normalise(std::string_view text) {
  std::string upper;
  upper.reserve(text.size());
  for (char c : text) upper.push_back(to_upper_ascii(c));

  std::string result;
  // The '#' counts towards the limit: "#555A" has five characters and becomes "#555555AA".
  if (upper.size() <= SHORT_FORM_MAX) {
    std::string_view digits = upper;
    if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    result.push_back('#');
    for (char c : digits) result.append(2, c);
  } else {
    result = upper.front() == '#' ? upper : "#" + upper;
  }
  if (result.size() == 7) result += "FF";
  // Catches what fits no form: empty text leaves a lone "#", and "ABCDE" doubles to eleven
  // characters.
  if (result.size() != 9) result = OPAQUE_WHITE;
  return result;
}

ColorString::ColorString(std::string_view text) : normalised(normalise(text)) {}

ColorString::ColorString(const engine::Color4B& color)
    : normalised(HexColor::color_to_string(color)) {}

engine::Color4B ColorString::color() const {
  return engine::Color4B(channel(normalised, 1), channel(normalised, 3), channel(normalised, 5),
                         channel(normalised, 7));
}

engine::Color4B operator""_RGBA(const char* text, std::size_t length) {
  return ColorString(std::string_view(text, length)).color();
}
