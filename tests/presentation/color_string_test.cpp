/*
 * Checks that colour text in short or long hex form is brought to one normal form, "#RRGGBBAA" in
 * upper case, and that it converts to and from the engine's colour type. A table of inputs covers
 * the accepted lengths and the fallback to opaque white. The later tests cover writing a colour as
 * text, digits that are not hex, the class that holds text and colour together, and the literal
 * suffix.
 */
#include "presentation/color_string.h"

#include <gtest/gtest.h>

#include <tuple>

#include "presentation/hex_color.h"

namespace {

struct ColorCase {
  const char* text;
  const char* normalised;
  uint8_t r, g, b, a;
};

void PrintTo(const ColorCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ColorTextTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorTextTest, ReadsAsColour) {
  const ColorCase& c = GetParam();
  ColorString colour(c.text);
  EXPECT_EQ(colour.str(), c.normalised);
  engine::Color4B rgba = colour.color();
  // Compares all four channels as one tuple, in the order red, green, blue, alpha.
  EXPECT_EQ(std::tie(rgba.r, rgba.g, rgba.b, rgba.a), std::tie(c.r, c.g, c.b, c.a));
}

INSTANTIATE_TEST_SUITE_P(Formats, ColorTextTest,
                         ::testing::Values(
                             // Short forms double every digit; a fourth digit is alpha.
                             ColorCase{"#abc", "#AABBCCFF", 0xAA, 0xBB, 0xCC, 0xFF},
                             ColorCase{"ABC", "#AABBCCFF", 0xAA, 0xBB, 0xCC, 0xFF},
                             ColorCase{"#5555", "#55555555", 0x55, 0x55, 0x55, 0x55},
                             ColorCase{"000A", "#000000AA", 0x00, 0x00, 0x00, 0xAA},
                             ColorCase{"#555A", "#555555AA", 0x55, 0x55, 0x55, 0xAA},
                             // Long forms, with and without "#" and alpha, in any case.
                             ColorCase{"#aabbcc80", "#AABBCC80", 0xAA, 0xBB, 0xCC, 0x80},
                             ColorCase{"aabbcc", "#AABBCCFF", 0xAA, 0xBB, 0xCC, 0xFF},
                             ColorCase{"Ff001080", "#FF001080", 0xFF, 0x00, 0x10, 0x80},
                             // Wrong lengths are opaque white: "12" becomes "#1122".
                             ColorCase{"12", "#FFFFFFFF", 0xFF, 0xFF, 0xFF, 0xFF},
                             ColorCase{"", "#FFFFFFFF", 0xFF, 0xFF, 0xFF, 0xFF},
                             ColorCase{"#", "#FFFFFFFF", 0xFF, 0xFF, 0xFF, 0xFF},
                             ColorCase{"#12345", "#FFFFFFFF", 0xFF, 0xFF, 0xFF, 0xFF},
                             ColorCase{"#1234567", "#FFFFFFFF", 0xFF, 0xFF, 0xFF, 0xFF},
                             ColorCase{"#aabbccdd00", "#FFFFFFFF", 0xFF, 0xFF, 0xFF, 0xFF}));

TEST(ColorString, WritesColourAsUpperCaseHexWithAlpha) {
  // Every channel takes two digits, so 0 is written as "00" and 16 as "10".
  EXPECT_EQ(ColorString(engine::Color4B(255, 0, 16, 128)).str(), "#FF001080");
  EXPECT_EQ(HexColor::color_to_string(engine::Color4B(1, 2, 3, 4)), "#01020304");
}

TEST(ColorString, NonHexDigitsStillGiveAColour) {
  // Theme authors get some colour for a typo, never an error: 'G' counts as 'G' - '0' = 23.
  engine::Color4B colour = ColorString("#GG0000").color();
  // 23 * 16 + 23 is 391, which does not fit in a byte; the cast keeps 391 - 256 = 135.
  EXPECT_EQ(colour.r, static_cast<uint8_t>(23 * 16 + 23));
  EXPECT_EQ(colour.a, 0xFF);
}

// Either form can be set, and the other must follow: text is set first and the colour read, then a
// colour is set and the text read. A new object starts as opaque white.
TEST(HexColor, KeepsColourAndTextInStep) {
  HexColor colour;
  EXPECT_EQ(colour.text(), "#FFFFFFFF");
  colour.set_color("#12345678");
  EXPECT_EQ(colour.color().g, 0x34);
  colour.set_color(engine::Color4B(0x0A, 0xB0, 0x0C, 0xFF));
  EXPECT_EQ(colour.text(), "#0AB00CFF");
  EXPECT_EQ(HexColor::string_to_color(colour.text()).b, 0x0C);
}

TEST(ColorLiteral, ReadsTheSameFormat) {
  // Four digits are the short form with alpha, so this is black with alpha 0xAA.
  engine::Color4B shadow = "000A"_RGBA;
  EXPECT_EQ(std::tie(shadow.r, shadow.g, shadow.b, shadow.a),
            std::make_tuple(uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0xAA}));
}

}  // namespace
