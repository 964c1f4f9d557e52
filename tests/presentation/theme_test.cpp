/*
 * Builds a Theme from small hand-made folders and checks which values, colours and fonts it ends
 * up with. A test first writes its files through `assets`, then constructs the Theme, then asks
 * the getters, so the files have to be in place before the constructor runs. The plain tests cover
 * JSON that is absent, of the wrong type or unreadable. The two parameterised suites cover fonts,
 * first by which files are present and then by which of them fail to read.
 */
#include "presentation/theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "support/game_files.h"
#include "ui_test_support.h"

namespace {

// GoogleTest builds a new fixture object for each test, so each test gets its own asset root. The
// TempAssets constructor redirects the process-wide file search path to that root, which keeps
// files of an earlier test from being found.
class ThemeTest : public ::testing::Test {
 protected:
  TempAssets assets;
};

// Reads straight from the real asset folder with a stream, because the engine's search path points
// at the temporary root by now. Binary mode keeps the font bytes unchanged, and a file that cannot
// be opened gives an empty string.
std::string shipped(const std::string& relative) {
  std::ifstream in(test_support::assets_root() + relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What a font file of the theme folder holds: a real font of its kind.
std::string real_font(const std::string& file) {
  // Only the extension counts: "button_font.ttf" receives the bytes of font.ttf, while
  // "congratulate_font.fnt" receives a real .fnt file.
  return shipped(file.ends_with(".fnt") ? "echo/congratulate_font.fnt" : "font.ttf");
}

TEST_F(ThemeTest, MissingFilesLeaveEveryDefault) {
  Theme theme("Echo", "echo/");
  EXPECT_EQ(theme.get_value<float>("fontSizeModifier"), 1.0f);
  EXPECT_EQ(theme.get_value<int>("congratulateLabelOutlineSize"), 4);
  EXPECT_FLOAT_EQ(theme.get_value<float>("headerBorderPercentage"), 0.03f);
  EXPECT_EQ(theme.get_value<std::string>("maxComboText"), "RIDICULOUS");
  engine::Color4B shadow = theme.get_color("congratLabelShadow");
  EXPECT_EQ(shadow.a, 0xAA);
  EXPECT_EQ(theme.get_color("cardIndicator").r, 0x55);
  // The 29 text colours and the background behind the picture on the desktop.
  EXPECT_EQ(theme.get_colors().size(), 30u);
  EXPECT_EQ(theme.get_color("background"), engine::Color4B(0, 0, 0, 255));
  // Theme files are game data; reading a theme never creates or rewrites them.
  EXPECT_FALSE(assets.exists("echo/colors.json"));
  EXPECT_FALSE(assets.exists("echo/values.json"));
}

// A key outside the colour table is no error: the lookup answers with a visible mid grey, 128 in
// each channel and fully opaque.
TEST_F(ThemeTest, UnknownColourKeyIsOpaqueGrey) {
  Theme theme("Default", "default_theme/");
  engine::Color4B grey = theme.get_color("noSuchKey");
  EXPECT_EQ(grey.r, 128);
  EXPECT_EQ(grey.g, 128);
  EXPECT_EQ(grey.b, 128);
  EXPECT_EQ(grey.a, 255);
}

TEST_F(ThemeTest, ValuesOfFittingTypeOverrideDefaults) {
  assets.write("vapor/values.json", R"({
    "fontSizeModifier": 1.25,
    "buttonFontSizeModifier": "big",
    "congratulateLabelOutlineSize": 6.9,
    "modeCardInsets": true,
    "headerBorderPercentage": 1,
    "smallComboText": "NICE",
    "largeComboText": 3,
    "layerMarginTopPercentage": 1e300,
    "storeButtonInsets": 99999999999,
    "notAKey": 5
  })");
  Theme theme("Vapor", "vapor/");
  // 1.25 has an exact binary form, so comparing the floats for equality is sound here.
  EXPECT_EQ(theme.get_value<float>("fontSizeModifier"), 1.25f);
  EXPECT_EQ(theme.get_value<float>("buttonFontSizeModifier"), 1.0f);   // text: default
  // The fraction is cut off, not rounded: 6.9 becomes 6 and not 7.
  EXPECT_EQ(theme.get_value<int>("congratulateLabelOutlineSize"), 6);  // float serves int
  EXPECT_EQ(theme.get_value<int>("modeCardInsets"), 0);                // boolean: default
  EXPECT_EQ(theme.get_value<float>("headerBorderPercentage"), 1.0f);   // int serves float
  EXPECT_EQ(theme.get_value<std::string>("smallComboText"), "NICE");
  EXPECT_EQ(theme.get_value<std::string>("largeComboText"), "AMAZING");  // number: default
  // 1e300 is a valid JSON number and fits a double, but the largest float is about 3.4e38.
  EXPECT_EQ(theme.get_value<float>("layerMarginTopPercentage"), 0.0f);   // beyond float: default
  // 99999999999 is above 2147483647, and the result is the default, not a clamped or wrapped
  // number.
  EXPECT_EQ(theme.get_value<int>("storeButtonInsets"), 0);               // beyond int: default
  EXPECT_EQ(theme.get_value<std::string>("mediumComboText"), "GREAT");   // unset: default
}

TEST_F(ThemeTest, ColoursTakeOnlyKnownKeysWithTextValues) {
  assets.write("flat/colors.json", R"({
    "otherText": "#abc",
    "statsText": 12345,
    "congratLabel": "#aabbcc80",
    "noSuchKey": "#000"
  })");
  Theme theme("Flat", "flat/");
  // The short form doubles each digit, so "#abc" means aa, bb, cc and red is 0xAA.
  EXPECT_EQ(theme.get_color("otherText").r, 0xAA);
  EXPECT_EQ(theme.get_color("statsText").r, 0xFF);  // not a text: default white stands
  // With eight digits the last pair is the alpha: "#aabbcc80" gives 0x80.
  EXPECT_EQ(theme.get_color("congratLabel").a, 0x80);
  EXPECT_EQ(theme.get_color("noSuchKey").r, 128);  // unknown keys never join the table
}

TEST_F(ThemeTest, BrokenOrHostileFilesLeaveDefaults) {
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  // This is a well-formed object with a known key, so only its size of over 1.1 million characters
  // can be the reason to refuse it. If it were read, red of "otherText" would be 0x00 instead of
  // the default 0xFF.
  const std::string huge =
      "{\"otherText\": \"#000\", \"pad\": \"" + std::string(1100000, 'x') + "\"}";
  for (const std::string& text :
       {std::string("{not json"), std::string("[\"#000\"]"), std::string("null"), deep, huge}) {
    // The trace is cut to 20 characters so that a failure does not print the huge text.
    SCOPED_TRACE(text.substr(0, 20));
    // Writing truncates the file, so each round replaces the text of the round before. Both files
    // get the same text, which puts colours and values through the same damage.
    assets.write("material/colors.json", text);
    assets.write("material/values.json", text);
    Theme theme("Material", "material/");
    EXPECT_EQ(theme.get_color("otherText").r, 0xFF);
    EXPECT_EQ(theme.get_value<float>("fontSizeModifier"), 1.0f);
    EXPECT_EQ(theme.get_value<std::string>("smallComboText"), "GOOD");
  }
}

// The last three fields are the paths the getters must return. "echo/..." means the theme's own
// file was taken, a bare name means the theme had none to offer.
struct FontCase {
  const char* files;  // space-separated font files present in the theme folder
  const char* font;
  const char* button_font;
  const char* congratulate_font;
};

// GoogleTest finds this overload through the namespace of FontCase. Without it, a failure message
// would show the struct as raw bytes.
void PrintTo(const FontCase& c, std::ostream* out) { *out << '"' << c.files << '"'; }

// ThemeTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ThemeFontTest : public ThemeTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(ThemeFontTest, UsesOwnFontsOrNames) {
  const FontCase& c = GetParam();
  std::string files = c.files;
  // Splits the list at single spaces. In the last case the first name ends at 21, so the next
  // search starts at 22. An empty list skips the loop and writes no font.
  for (std::size_t at = 0; at < files.size();) {
    std::size_t end = files.find(' ', at);
    // The last name has no space after it. Without this line `end + 1` would wrap to 0 and the
    // loop would start over for ever.
    if (end == std::string::npos) end = files.size();
    const std::string file = files.substr(at, end - at);
    assets.write("echo/" + file, real_font(file));
    at = end + 1;
  }
  // A Default-folder font must not leak into another theme: fonts do not fall back.
  assets.write("default_theme/button_font.ttf", real_font("button_font.ttf"));
  Theme theme("Echo", "echo/");
  EXPECT_EQ(theme.get_font(), c.font);
  EXPECT_EQ(theme.get_button_font(), c.button_font);
  EXPECT_EQ(theme.get_congratulate_font(), c.congratulate_font);
}

// The cases spell out the order of choice. The button font tries its own file, then the theme's
// font.ttf, then the bare name. The congratulate font prefers .ttf over .fnt and does not borrow
// font.ttf: with only font.ttf present it stays "congratulate_font.ttf".
INSTANTIATE_TEST_SUITE_P(
    Folders, ThemeFontTest,
    ::testing::Values(
        FontCase{"", "font.ttf", "font.ttf", "congratulate_font.ttf"},
        FontCase{"font.ttf", "echo/font.ttf", "echo/font.ttf", "congratulate_font.ttf"},
        FontCase{"button_font.ttf", "font.ttf", "echo/button_font.ttf", "congratulate_font.ttf"},
        FontCase{"congratulate_font.fnt", "font.ttf", "font.ttf", "echo/congratulate_font.fnt"},
        FontCase{"congratulate_font.fnt congratulate_font.ttf font.ttf button_font.ttf",
                 "echo/font.ttf", "echo/button_font.ttf", "echo/congratulate_font.ttf"}));

// A font file that is there but does not read as a font gives way to the next font of the
// theme's chain, and finally to the game's own font, with one log line naming it.
struct BrokenFontCase {
  const char* broken;  // the theme folder's file that holds no font
  const char* good;    // a real font beside it, or ""
  const char* font;
  const char* button_font;
  const char* congratulate_font;
};

void PrintTo(const BrokenFontCase& c, std::ostream* out) { *out << c.broken << " " << c.good; }

class ThemeBrokenFontTest : public ThemeTest,
                            public ::testing::WithParamInterface<BrokenFontCase> {};

TEST_P(ThemeBrokenFontTest, FallsBackAlongTheChainWithOneLogLine) {
  const BrokenFontCase& c = GetParam();
  // The length 12 is needed because the text starts with a zero byte. Built from the literal
  // alone, the string would end there and repeat the empty-file round.
  for (const std::string& content : {std::string(), std::string("\x00\x01\x00\x00garbage!", 12)}) {
    SCOPED_TRACE(content.empty() ? "empty file" : "random bytes");
    // A new root per round takes over the search path from the fixture's `assets`, so nothing
    // written in the first round is seen in the second.
    TempAssets folder;
    folder.write(std::string("echo/") + c.broken, content);
    // An empty `good` starts with the terminating zero, so the broken file then stands alone in
    // the folder.
    if (*c.good) folder.write(std::string("echo/") + c.good, real_font(c.good));
    ::testing::internal::CaptureStderr();
    // The capture encloses just the constructor, so a complaint about a broken font has to be
    // logged there and not on a later getter call.
    Theme theme("Echo", "echo/");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(theme.get_font(), c.font);
    EXPECT_EQ(theme.get_button_font(), c.button_font);
    EXPECT_EQ(theme.get_congratulate_font(), c.congratulate_font);
    // A broken font.ttf affects both the text font and the button font, yet it may be reported
    // only once.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(std::string("echo/") + c.broken), std::string::npos) << log;
  }
}

// In the second case the button font is unreadable and the theme's font.ttf is good, so both
// getters return "echo/font.ttf". In the third the broken .ttf gives way to the .fnt beside it.
INSTANTIATE_TEST_SUITE_P(
    Chains, ThemeBrokenFontTest,
    ::testing::Values(
        BrokenFontCase{"font.ttf", "", "font.ttf", "font.ttf", "congratulate_font.ttf"},
        BrokenFontCase{"button_font.ttf", "font.ttf", "echo/font.ttf", "echo/font.ttf",
                       "congratulate_font.ttf"},
        BrokenFontCase{"congratulate_font.ttf", "congratulate_font.fnt", "font.ttf", "font.ttf",
                       "echo/congratulate_font.fnt"},
        BrokenFontCase{"congratulate_font.fnt", "", "font.ttf", "font.ttf",
                       "congratulate_font.ttf"}));

}  // namespace
