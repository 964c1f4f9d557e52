/*
 * Checks how the asset manager turns sprite keys, block types and theme ids into file paths,
 * fonts, sizes and colours. Tests write the files, owned themes and stored choice they need into a
 * temporary tree before they fetch the manager, because its construction already selects the
 * stored theme. After that, apply_theme and theme_demo switch without asking about ownership,
 * while set_theme(-1) goes back to the stored choice if it is owned and to Default otherwise.
 */
#include "presentation/asset_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "presentation/theme.h"
#include "support/game_files.h"
#include "ui_test_support.h"

namespace {

class AssetManagerTest : public ::testing::Test {
 protected:
  // Store state owning the given themes (the Default theme is always owned).
  void own_themes(const std::vector<int>& ids) {
    // The closing SameTypeBlocker entry has no comma after it, so every theme entry can end with
    // one and an empty list still gives valid JSON: {1} becomes {"THEME_1":
    // true,"SameTypeBlocker": false}.
    std::string document = "{";
    for (int id : ids) document += "\"THEME_" + std::to_string(id) + "\": true,";
    document += "\"SameTypeBlocker\": false}";
    assets.write_writable("storeData.json", document);
  }
  // Stores a choice without granting it, so a test can prefer a theme the player does not own.
  void prefer_theme(int id) {
    assets.write_writable("preferences.json", "{\"Theme\": " + std::to_string(id) + "}");
  }

  TempAssets assets;
};

struct ResolveCase {
  std::vector<std::string> files;  // files below the asset root
  std::string key;                 // sprite key, or "#x" for block type x
  std::string expected;
};

class ThemeResolutionTest : public AssetManagerTest,
                            public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ThemeResolutionTest, ThemeFolderThenDefaultFolderThenBareName) {
  const ResolveCase& c = GetParam();
  assets.write("echo/shapes.plist", "");
  for (const std::string& file : c.files) assets.write(file);
  AssetManager* manager = AssetManager::get_instance();
  // No case stores theme 1 as owned, so the check below also shows that apply_theme ignores
  // ownership.
  manager->apply_theme(1);
  ASSERT_EQ(manager->active_theme(), 1);
  // A leading # sends the second character to the block lookup, so "#b" asks for type 'b'; other
  // keys go to the sprite lookup.
  const std::string path =
      c.key[0] == '#' ? BLOCK_SPRITE(static_cast<unsigned char>(c.key[1])) : SM(c.key);
  EXPECT_EQ(path, c.expected);
}

// In the first case echo/button.png is missing, so the default_theme file wins although a bare
// button.png exists too. The bare name is the last step and is returned even when there is no such
// file: "#c" gives shape3.png, which no case writes.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ThemeResolutionTest,
    ::testing::Values(
        // Echo holds only its atlas and its first block.
        ResolveCase{{"echo/shape1.png", "default_theme/button.png", "button.png"},
                    "button",
                    "default_theme/button.png"},
        ResolveCase{{"echo/shape1.png", "button.png"}, "button", "button.png"},
        ResolveCase{{"echo/shape1.png", "default_theme/shape1.png"}, "#a", "echo/shape1.png"},
        ResolveCase{
            {"echo/shape1.png", "default_theme/shape2.png"}, "#b", "default_theme/shape2.png"},
        ResolveCase{{"echo/shape1.png"}, "#c", "shape3.png"},
        // Pictures that must look the same everywhere ignore every theme folder.
        ResolveCase{
            {"echo/loading_bg.png", "default_theme/loading_bg.png"}, "loadingBG", "loading_bg.png"},
        ResolveCase{{"echo/no_selector.png"}, "noSelector", "no_selector.png"},
        ResolveCase{{"echo/no_selector.png", "default_theme/no_selector.png"},
                    "invalidSprite",
                    "no_selector.png"},
        ResolveCase{{"echo/shapeNULL.png"}, std::string("#") + '\0', "shapeNULL.png"},
        // The bonus block has two type codes and one picture.
        ResolveCase{{"echo/special_bonus.png"}, "#5", "echo/special_bonus.png"},
        ResolveCase{{"echo/special_bonus.png"}, "#6", "echo/special_bonus.png"}));

// If the theme switch put a folder in front of the empty name, the second path check would see
// something like "default_theme/" instead of an empty string.
TEST_F(AssetManagerTest, UnknownBlockTypeGetsEmptyEntry) {
  AssetManager* manager = AssetManager::get_instance();
  EXPECT_EQ(BLOCK_SPRITE('z'), "");
  EXPECT_EQ(manager->sprite_frame_block('z'), nullptr);
  manager->apply_theme(0);  // an empty entry survives a theme switch unchanged
  EXPECT_EQ(BLOCK_SPRITE('z'), "");
}

struct SetThemeCase {
  std::vector<int> owned;
  int preferred;
  int expected;
};

class SetThemeTest : public AssetManagerTest, public ::testing::WithParamInterface<SetThemeCase> {};

TEST_P(SetThemeTest, StoredThemeAppliesOnlyWhenOwned) {
  own_themes(GetParam().owned);
  prefer_theme(GetParam().preferred);
  assets.write("echo/shape1.png");
  AssetManager* manager = AssetManager::get_instance();  // construction calls set_theme(-1)
  EXPECT_EQ(manager->active_theme(), GetParam().expected);
  EXPECT_EQ(ACTIVE_THEME(), manager->get_theme(GetParam().expected));
}

// Preferring 5 while owning 1 and 2 falls back to 0, not to another owned theme; preferring 0
// works with nothing owned.
INSTANTIATE_TEST_SUITE_P(Unlocks, SetThemeTest,
                         ::testing::Values(SetThemeCase{{}, 1, 0}, SetThemeCase{{1}, 1, 1},
                                           SetThemeCase{{1, 2}, 5, 0}, SetThemeCase{{}, 0, 0},
                                           // an owned id the game never shipped
                                           SetThemeCase{{3}, 3, 0}));

// Nothing is stored here, so Vapor is locked and set_theme(-1) ends on theme 0. There is no
// default_theme/shape1.png either, so block 'a' then resolves to the bare name.
TEST_F(AssetManagerTest, DemoShowsLockedThemeUntilSelectionReturns) {
  assets.write("vapor/shape1.png");
  AssetManager* manager = AssetManager::get_instance();
  manager->theme_demo(2);
  EXPECT_EQ(BLOCK_SPRITE('a'), "vapor/shape1.png");
  manager->set_theme(-1);
  EXPECT_EQ(manager->active_theme(), 0);
  EXPECT_EQ(BLOCK_SPRITE('a'), "shape1.png");
}

// The themes owned at construction come in falling id order, but a later purchase goes to the end:
// 2 follows 0 instead of standing between 4 and 1. Adding 2 again changes nothing.
TEST_F(AssetManagerTest, AvailableThemesListNewestFirstThenPurchases) {
  own_themes({1, 4});
  AssetManager* manager = AssetManager::get_instance();
  auto ids = [&] {
    std::vector<int> result;
    for (const auto& [id, theme] : manager->available_themes()) result.push_back(id);
    return result;
  };
  EXPECT_EQ(ids(), (std::vector<int>{4, 1, 0}));
  manager->add_available_theme(2);
  manager->add_available_theme(2);
  manager->add_available_theme(3);  // not a theme of the game
  EXPECT_EQ(ids(), (std::vector<int>{4, 1, 0, 2}));
  EXPECT_EQ(manager->available_themes().back().second->get_name(), "Vapor");
}

// No theme is stored, so Default stays active throughout; the pictures of Echo and Vapor are found
// without switching to them.
TEST_F(AssetManagerTest, RepresentativeIsFirstBlockOrFallbackPicture) {
  assets.write("echo/shape1.png");
  assets.write("default_theme/shape1.png");
  AssetManager* manager = AssetManager::get_instance();
  EXPECT_EQ(manager->get_theme_representative(1), "echo/shape1.png");
  EXPECT_EQ(manager->get_theme_representative(0), "default_theme/shape1.png");
  // Vapor has no first block of its own; the Default folder does not stand in for it.
  EXPECT_EQ(manager->get_theme_representative(2), "no_selector.png");
}

struct FontSizeCase {
  float height;
  const char* values;  // the Default theme's values.json
  int font;
  int button_font;
};

class FontSizeTest : public AssetManagerTest, public ::testing::WithParamInterface<FontSizeCase> {};

TEST_P(FontSizeTest, FollowsWindowHeightAndModifiers) {
  const FontSizeCase& c = GetParam();
  assets.write("default_theme/values.json", c.values);
  engine::Director::getInstance()->setWindowSize(engine::Size(432, c.height));
  EXPECT_EQ(font_size(), c.font);
  EXPECT_EQ(button_font_size(), c.button_font);
}

// The expected sizes are a twentieth of the window height times the theme's modifier, as a whole
// number: 720 / 20 = 36, times 1.5 is 54, and 36 times 0.7 is 25.2, which gives 25. Each modifier
// scales only its own size. One that is not a number counts as 1, so 768 gives 38, and a result
// too large for an int gives 0.
INSTANTIATE_TEST_SUITE_P(
    Windows, FontSizeTest,
    ::testing::Values(FontSizeCase{1280, "{}", 64, 64},
                      FontSizeCase{720, R"({"fontSizeModifier": 1.5})", 54, 36},
                      FontSizeCase{720, R"({"buttonFontSizeModifier": 0.7})", 36, 25},
                      FontSizeCase{768, R"({"fontSizeModifier": "big"})", 38, 38},
                      FontSizeCase{768, R"({"fontSizeModifier": 1e30})", 0, 38}));

TEST_F(AssetManagerTest, FontsAndColoursFollowActiveTheme) {
  // Theme fonts are used only when they read as fonts.
  std::ifstream shipped(test_support::assets_root() + "font.ttf", std::ios::binary);
  const std::string font((std::istreambuf_iterator<char>(shipped)), {});
  assets.write("flat/font.ttf", font);
  assets.write("flat/colors.json", R"({"otherText": "#102030"})");
  assets.write("default_theme/font.ttf", font);
  AssetManager* manager = AssetManager::get_instance();
  EXPECT_EQ(manager->font(), "default_theme/font.ttf");
  manager->apply_theme(4);
  EXPECT_EQ(manager->font(), "flat/font.ttf");
  EXPECT_EQ(manager->button_font(), "flat/font.ttf");
  // Neither folder was given a congratulations font, so the bare name is returned for the active
  // Flat theme.
  EXPECT_EQ(manager->congrats_font(), "congratulate_font.ttf");
  engine::Color3B text = GET_THEME_COLOR_3B("otherText");
  EXPECT_EQ(text.r, 0x10);
  EXPECT_EQ(text.g, 0x20);
  EXPECT_EQ(text.b, 0x30);
  // "#102030" has no alpha digits, so the colour is opaque.
  EXPECT_EQ(GET_THEME_COLOR("otherText").a, 0xFF);
}

}  // namespace
