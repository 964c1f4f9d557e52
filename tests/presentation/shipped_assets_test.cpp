// The asset manager and the audio front on the assets the game ships with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/label.h"
#include "engine/core/ref.h"
#include "engine/core/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/render/texture_page.h"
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
  std::set<std::string> atlas_pages;  // by file: a freed page's memory may hold the next one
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
    atlas_pages.insert(frame->getTexture()->getPath());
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

// The cached pictures that lie in a theme's folder, by theme folder.
std::set<std::string> cached_theme_folders(const std::vector<std::string>& pictures) {
  std::set<std::string> folders;
  auto& cache = engine::TextureCache::getInstance();
  for (const std::string& picture : pictures) {
    if (cache.getTextureForKey(picture) != nullptr) {
      folders.insert(picture.substr(0, picture.find('/') + 1));
    }
  }
  return folders;
}

// Only the active theme's pictures stay in memory: a theme that was left, or previewed, lets its
// pictures and its atlas page go once nothing shows them, and the active one keeps its own.
TEST_F(ShippedAssetsTest, ALeftOrPreviewedThemeReleasesItsPicturesAndPages) {
  AssetManager* manager = AssetManager::get_instance();
  auto& cache = engine::TextureCache::getInstance();
  std::vector<std::string> pictures;  // every theme's versions of a few pictures the game shows
  for (const auto& info : AssetManager::theme_table()) {
    for (const char* name : {"shape1.png", "level_bg.png", "button.png", "back_button.png"}) {
      pictures.push_back(std::string(info.folder) + name);
    }
  }
  // A screen of the Default theme: a few sprites and a block from the atlas.
  auto show = [&] {
    std::vector<engine::Sprite*> shown;
    for (const std::string& picture :
         {BLOCK_SPRITE('a'), SM("levelBG"), SM("button"), SM("backButton")}) {
      engine::Sprite* sprite = engine::Sprite::create(picture);
      EXPECT_NE(sprite, nullptr) << picture;
      if (sprite) sprite->retain();
      shown.push_back(sprite);
    }
    return shown;
  };
  auto leave = [](std::vector<engine::Sprite*>& shown) {
    for (engine::Sprite* sprite : shown) {
      if (sprite) sprite->release();
    }
    shown.clear();
    engine::AutoreleasePool::getInstance().clear();
  };
  std::vector<engine::Sprite*> menu = show();
  std::weak_ptr<engine::Texture> default_atlas = manager->sprite_frame_block('a')->getTexture();
  std::weak_ptr<engine::TexturePage> default_page =
      cache.getTextureForKey("default_theme/button.png")->getPage();
  EXPECT_EQ(cached_theme_folders(pictures), std::set<std::string>{"default_theme/"});

  // Echo is chosen while the Default screen still shows: its pictures stay until it goes.
  PreferenceManager::get_instance()->set_preference<int>("Theme", 1);
  manager->set_theme(-1);
  EXPECT_TRUE(default_atlas.expired());  // its frames were removed at the switch
  std::vector<engine::Sprite*> echo_screen = show();
  cache.releaseUnused();
  EXPECT_EQ(cached_theme_folders(pictures), (std::set<std::string>{"default_theme/", "echo/"}));
  leave(menu);
  cache.releaseUnused();
  EXPECT_EQ(cached_theme_folders(pictures), std::set<std::string>{"echo/"});
  EXPECT_TRUE(default_page.expired());

  // Echo's pictures stay ready while no screen shows them.
  leave(echo_screen);
  cache.releaseUnused();
  EXPECT_EQ(cached_theme_folders(pictures), std::set<std::string>{"echo/"});

  // A preview of Vapor (the store's theme demo, over the store's Echo screen) loads its
  // pictures and frees them when it ends.
  std::vector<engine::Sprite*> store = show();
  manager->theme_demo(2);
  std::vector<engine::Sprite*> demo = show();
  ASSERT_NE(manager->sprite_frame_block('a'), nullptr);
  EXPECT_EQ(cached_theme_folders(pictures), (std::set<std::string>{"echo/", "vapor/"}));
  manager->set_theme(-1);
  leave(demo);
  cache.releaseUnused();
  EXPECT_EQ(manager->active_theme(), 1);
  EXPECT_EQ(cached_theme_folders(pictures), std::set<std::string>{"echo/"});
  EXPECT_EQ(cache.getTextureForKey("vapor/shapes.png"), nullptr);
  leave(store);
}

}  // namespace
