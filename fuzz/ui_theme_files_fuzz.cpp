// A theme folder as the asset manager reads it: the bytes under test are the folder's
// "colors.json" and "values.json" at once. Whatever they hold, every colour and value key reads,
// and the theme keeps a font for each of its three uses.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_folder.h"
#include "presentation/theme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_file("colors.json", data, size);
  fuzz_file("values.json", data, size);
  const Theme theme("Fuzz", fuzz_folder().dir());
  for (const auto& [key, unused] : Theme::default_colors()) (void)theme.get_color(key);
  for (const auto& [key, unused] : Theme::default_values().items()) {
    (void)theme.get_value<float>(key);
    (void)theme.get_value<int>(key);
    (void)theme.get_value<std::string>(key);
  }
  if (theme.get_font().empty() || theme.get_button_font().empty() ||
      theme.get_congratulate_font().empty()) {
    std::abort();
  }
  return 0;
}
