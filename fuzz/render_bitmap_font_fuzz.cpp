// Bitmap font files as a label loads them: read from the font's folder, its pages loaded as
// pictures beside it, every glyph checked against its page. A font that loads has a frame for
// every glyph with pixels and none for the blank ones.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/bitmap_font.h"
#include "fuzz_folder.h"
#include "support/game_files.h"

namespace {

// The shipped fonts' page pictures sit beside the font under test, so real pages load.
void copy_pages() {
  static const bool copied = [] {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test_support::assets_root())) {
      if (entry.path().extension() != ".fnt") continue;
      std::filesystem::path page = entry.path();
      page.replace_extension(".png");
      std::error_code error;
      std::filesystem::copy_file(page, fuzz_folder() / page.filename().string(),
                                 std::filesystem::copy_options::skip_existing, error);
    }
    return true;
  }();
  (void)copied;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  copy_pages();
  const std::string path = fuzz_file("font.fnt", data, size);
  engine::BitmapFont::clearCache();
  // An image offset as fonts packed into a larger atlas have, for some inputs.
  const float offset = size % 4 == 0 ? 16.0f : 0.0f;
  auto font = engine::BitmapFont::get(path, offset, offset);
  if (font) {
    for (char32_t c = 0; c < 256; ++c) {
      const engine::BitmapFont::Char* glyph = font->find(c);
      if (!glyph) continue;
      if (glyph->width < 0 || glyph->height < 0) std::abort();
      if ((glyph->width > 0 && glyph->height > 0) != (glyph->frame != nullptr)) std::abort();
      (void)font->kerning(c, U'A');
    }
  }
  engine::BitmapFont::clearCache();
  return 0;
}
