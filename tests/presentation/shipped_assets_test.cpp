// The asset manager and the audio front on the assets the game ships with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/render/sprite_frame.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"
#include "support/game_files.h"
#include "support/temp_folder.h"

namespace {

std::string text_of(const engine::Color4B& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a);
}

class ShippedAssetsTest : public ::testing::Test {
 protected:
  ShippedAssetsTest() {
    writable.write("storeData.json",
                   R"({"THEME_1": true, "THEME_2": true, "THEME_4": true, "THEME_5": true})");
    test_support::use_writable_folder(writable);
    test_support::use_shipped_assets();
  }

  test_support::TempFolder writable{"tumbrix-ui-shipped"};
};

TEST_F(ShippedAssetsTest, EveryThemeRestylesWhatIsBuiltAfterTheSwitch) {
  AssetManager* manager = AssetManager::get_instance();
  ASSERT_EQ(manager->available_themes().size(), 5u);
  std::set<std::string> blocks, textures, colours, fonts;
  std::set<float> text_widths;
  std::set<const void*> atlas_pages;
  std::set<std::string> congratulation_fonts;
  for (const auto& [id, theme] : manager->available_themes()) {
    SCOPED_TRACE(theme->get_name());
    // The way the theme selector switches: store the choice, then select the stored theme.
    PreferenceManager::get_instance()->set_preference<int>("Theme", id);
    manager->set_theme(-1);
    ASSERT_EQ(manager->active_theme(), id);
    const std::string first_block = theme->get_folder() + "shape1.png";
    EXPECT_EQ(BLOCK_SPRITE('a'), first_block);
    EXPECT_EQ(manager->get_theme_representative(id), first_block);
    // Frames come from this theme's atlas, not from the one shown before.
    auto frame = manager->sprite_frame_block('a');
    ASSERT_NE(frame, nullptr);
    atlas_pages.insert(frame->getTexture().get());
    EXPECT_NE(manager->sprite_frame("button"), nullptr);

    engine::Sprite* block = engine::Sprite::create(BLOCK_SPRITE('a'));
    ASSERT_NE(block, nullptr);
    textures.insert(std::to_string(reinterpret_cast<std::uintptr_t>(block->getTexture().get())));
    blocks.insert(BLOCK_SPRITE('a'));
    std::string palette;
    for (const auto& [key, colour] : ACTIVE_THEME()->get_colors()) palette += text_of(colour) + ";";
    colours.insert(palette);
    fonts.insert(manager->font());
    // A label built now is set in the theme's own font.
    engine::Label* label =
        engine::Label::createWithTTF("Tumbrix 1234", manager->font(), font_size());
    ASSERT_NE(label, nullptr) << manager->font();
    text_widths.insert(label->getContentSize().width);
    EXPECT_NE(engine::Label::createWithTTF("Play", manager->button_font(), button_font_size()),
              nullptr)
        << manager->button_font();
    const std::string& combo_font = manager->congrats_font();
    engine::Label* combo = combo_font.ends_with(".fnt")
                               ? engine::Label::createWithBMFont(combo_font, "GREAT")
                               : engine::Label::createWithTTF("GREAT", combo_font, font_size());
    EXPECT_NE(combo, nullptr) << combo_font;
    congratulation_fonts.insert(combo_font);

    // Every picture the game names exists in this theme, through folder or fallback.
    for (const auto& [key, entry] : manager->sprite_entries()) {
      EXPECT_FALSE(engine::FileUtils::getInstance().fullPathForFilename(entry.current_path).empty())
          << key << " -> " << entry.current_path;
    }
    for (const auto& [type, entry] : manager->block_entries()) {
      EXPECT_FALSE(engine::FileUtils::getInstance().fullPathForFilename(entry.current_path).empty())
          << type << " -> " << entry.current_path;
    }
  }
  EXPECT_EQ(blocks.size(), 5u);
  EXPECT_EQ(textures.size(), 5u);
  EXPECT_EQ(atlas_pages.size(), 5u);
  EXPECT_EQ(colours.size(), 5u);
  EXPECT_GE(fonts.size(), 2u);
  EXPECT_EQ(text_widths.size(), fonts.size());
  EXPECT_GE(congratulation_fonts.size(), 2u);
}

}  // namespace
