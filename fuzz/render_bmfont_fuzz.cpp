// Feeds arbitrary bytes to the bitmap-font reader: it must reject or accept, never crash or hang,
// and what it accepts must name only pages that exist and keep glyphs on them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/bmfont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto font =
      engine::parseBMFont(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (font) {
    if (font->pages.empty()) std::abort();
    for (const auto& [id, c] : font->chars) {
      if (c.page < 0 || static_cast<std::size_t>(c.page) >= font->pages.size()) std::abort();
      if (c.width < 0 || c.height < 0 || c.x < 0 || c.y < 0) std::abort();
      if (font->scaleW > 0 && c.x + c.width > font->scaleW) std::abort();
    }
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
