#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One glyph of a bitmap font, in page pixels.
struct BMFontChar {
  std::uint32_t id = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int xOffset = 0, yOffset = 0, xAdvance = 0;
  int page = 0;
};

// A parsed text-format bitmap font description (.fnt).
struct BMFontData {
  int size = 0;
  int lineHeight = 0;
  int base = 0;
  int scaleW = 0, scaleH = 0;      // page size the file claims; 0 when absent
  std::vector<std::string> pages;  // file names by page id
  std::unordered_map<std::uint32_t, BMFontChar> chars;
  std::unordered_map<std::uint64_t, int> kernings;  // (first << 32 | second) -> amount

  int kerning(std::uint32_t first, std::uint32_t second) const;
};

// Parses the text BMFont format. Nothing, with a reason, for a file without a common line, with
// pages missing, page ids out of range, glyphs outside the declared page size, or numbers that do
// not fit; every count and size is checked before it is used.
std::optional<BMFontData> parseBMFont(std::string_view text, std::string& error);

}  // namespace engine
