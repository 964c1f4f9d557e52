// Feeds arbitrary bytes to the colour text format and to the theme file readers: both read files
// a player can edit, so neither may crash, hang or misbehave on anything.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/json_reader.h"
#include "presentation/color_string.h"
#include "presentation/hex_color.h"
#include "presentation/theme.h"

namespace {

void check_colour_text(std::string_view text) {
  ColorString colour(text);
  const std::string& normalised = colour.str();
  if (normalised.size() != 9 || normalised[0] != '#') std::abort();
  // Every normalised text of real hex digits reads back to itself.
  bool hex = true;
  for (char c : normalised.substr(1))
    hex = hex && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
  if (hex && HexColor::color_to_string(colour.color()) != normalised) std::abort();
  HexColor both(colour.color());
  if (ColorString(both.text()).color() != colour.color()) std::abort();
}

void check_theme_documents(std::string_view text) {
  static const Theme pristine("Fuzz", "fuzz-theme-that-does-not-exist/");
  auto document = engine::parseJsonLimited(text);
  if (!document) return;
  Theme theme = pristine;
  theme.read_colors(*document);
  theme.read_values(*document);
  for (const auto& [key, unused] : Theme::default_colors()) (void)theme.get_color(key);
  for (const auto& [key, unused] : Theme::default_values().items()) {
    (void)theme.get_value<float>(key);
    (void)theme.get_value<int>(key);
    (void)theme.get_value<std::string>(key);
  }
  (void)theme.get_value<int>("notAKey");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  check_colour_text(text);
  check_theme_documents(text);
  return 0;
}
