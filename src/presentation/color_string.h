#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/math.h"

// The colour text format of the theme files. Any text becomes "#RRGGBBAA" (upper case): short
// forms of up to five characters double every digit ("FFF", "#555A"), a missing alpha means opaque,
// and a text of any other length is opaque white. Theme authors get a colour for every text, never
// an error.
class ColorString {
 public:
  explicit ColorString(std::string_view text);
  explicit ColorString(const engine::Color4B& color);

  // The normalised "#RRGGBBAA" text.
  const std::string& str() const { return normalised; }
  engine::Color4B color() const;
  operator engine::Color4B() const { return color(); }

  static std::string normalise(std::string_view text);

 private:
  std::string normalised;
};

// Colour literals in the same format: "000A"_RGBA is black at alpha 0xAA.
engine::Color4B operator""_RGBA(const char* text, std::size_t length);
