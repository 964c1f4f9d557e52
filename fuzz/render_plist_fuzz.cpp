// Feeds arbitrary bytes to the atlas reader: it must reject or accept, never crash or hang, and
// every frame it accepts must have a positive, finite rectangle.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/plist_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto atlas =
      engine::parsePlistAtlas(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (atlas) {
    for (const engine::PlistFrame& f : atlas->frames) {
      if (!(f.width > 0 && f.height > 0 && f.x >= 0 && f.y >= 0) || !std::isfinite(f.x + f.y) ||
          !(f.sourceWidth > 0 && f.sourceHeight > 0)) {
        std::abort();
      }
    }
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
