// Font files as a label loads them: the font atlas opens the file at a size and outline, renders
// glyphs onto its pages, measures and kerns. A file that is not a font gives null; one that is
// must render any character without a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/font_atlas.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_file("font.ttf", data, size);
  engine::FontAtlas::clearCache();
  // The size and outline the labels ask for vary with the bytes, from a caption to a title.
  const int points = 8 + static_cast<int>(size % 57);
  const int outline = size % 3 == 0 ? 2 : 0;
  auto atlas = engine::FontAtlas::get(path, points, outline);
  if (!atlas) return 0;
  if (atlas->getSize() != points || atlas->getOutline() != outline) std::abort();
  const char32_t text[] = {U'A', U'g', U' ', U'0', U'\u00e9', U'\u20ac', U'\U0001F600', 0xFFFD, 0};
  char32_t previous = 0;
  for (char32_t c : text) {
    const engine::Glyph& glyph = atlas->glyph(c);
    if (glyph.fill.width < 0 || glyph.fill.height < 0) std::abort();
    (void)atlas->advance(c);
    (void)atlas->kerning(previous, c);
    previous = c;
  }
  (void)atlas->shadow(U'A', 3);
  engine::FontAtlas::clearCache();
  return 0;
}
