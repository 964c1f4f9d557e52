/*
 * Parses bitmap font descriptions held in memory, so no font or image file is needed. One test
 * checks the fields of a good description, the other that each bad one gives no font and a
 * non-empty error. Both build on a shared header, whose page count and page size set the bounds
 * for the glyphs added after it.
 */
#include "engine/render/bmfont.h"

#include <gtest/gtest.h>

namespace {

// Valid page ids are 0 and 1, and glyphs must lie within 64 by 32. The space in the first file
// name checks that quoted values are kept whole.
const char* kHeader =
    "info face=\"Test Face\" size=16 bold=0 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=18 base=14 scaleW=64 scaleH=32 pages=2 packed=0\n"
    "page id=0 file=\"a 0.png\"\n"
    "page id=1 file=\"a_1.png\"\n";

TEST(BMFont, ReadsGlyphsPagesAndKerning) {
  // Mixes line endings and runs of spaces, which must not change the values read.
  const std::string text =
      std::string(kHeader) +
      "chars count=2\r\n"
      "char id=65 x=1 y=2 width=8 height=12 xoffset=-1 yoffset=2 xadvance=9 page=1 chnl=15\r\n"
      "char id=32   x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
      "kernings count=1\n"
      "kerning first=65 second=86 amount=-2\n";
  std::string error;
  auto font = engine::parseBMFont(text, error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->lineHeight, 18);
  EXPECT_EQ(font->base, 14);
  EXPECT_EQ(font->pages, (std::vector<std::string>{"a 0.png", "a_1.png"}));
  ASSERT_EQ(font->chars.count(65), 1u);
  const engine::BMFontChar& a = font->chars.at(65);
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(a.height, 12);
  EXPECT_EQ(a.xOffset, -1);
  EXPECT_EQ(a.xAdvance, 9);
  EXPECT_EQ(a.page, 1);
  EXPECT_EQ(font->chars.at(32).xAdvance, 5);
  EXPECT_EQ(font->kerning(65, 86), -2);
  // Kerning depends on the order of the pair, and a pair not listed gives 0.
  EXPECT_EQ(font->kerning(86, 65), 0);
}

TEST(BMFont, RejectsMissingPagesOutOfRangeGlyphsAndBadNumbers) {
  // The glyph past the width ends at 60 + 8 = 68, over 64; the one past the height at 30 + 4 = 34,
  // over 32. Code point 1114112 is 0x110000, one above the last in Unicode.
  const std::pair<const char*, std::string> cases[] = {
      {"no common line", "page id=0 file=\"a.png\"\n"},
      {"no pages", "common lineHeight=18 base=14 pages=1\n"},
      {"declared page missing", "common lineHeight=18 pages=2\npage id=0 file=\"a.png\"\n"},
      {"page gap", "common lineHeight=18\npage id=0 file=\"a.png\"\npage id=2 file=\"c.png\"\n"},
      {"page without file", "common lineHeight=18\npage id=0\n"},
      {"glyph on a missing page",
       std::string(kHeader) + "char id=65 x=0 y=0 width=4 height=4 page=2\n"},
      {"glyph past the page width",
       std::string(kHeader) + "char id=65 x=60 y=0 width=8 height=4\n"},
      {"glyph past the page height",
       std::string(kHeader) + "char id=65 x=0 y=30 width=4 height=4\n"},
      {"negative width", std::string(kHeader) + "char id=65 x=0 y=0 width=-4 height=4\n"},
      {"number with junk", std::string(kHeader) + "char id=65 x=0 y=0 width=4x height=4\n"},
      {"huge number",
       std::string(kHeader) + "char id=65 x=99999999999999999999 y=0 width=4 height=4\n"},
      {"code point too large", std::string(kHeader) + "char id=1114112 x=0 y=0 width=4 height=4\n"},
      {"too many pages", "common lineHeight=18 pages=100000\npage id=0 file=\"a.png\"\n"},
  };
  for (const auto& [label, text] : cases) {
    // Declared inside the loop so that a message from an earlier case cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(engine::parseBMFont(text, error)) << label;
    EXPECT_FALSE(error.empty()) << label;
  }
}

}  // namespace
