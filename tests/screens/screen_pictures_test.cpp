// The store and the mode selection drawn headless in every theme at the phone's window size and
// kept as PNG artefacts for a person to look at.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/sdl_renderer.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "presentation/asset_manager.h"
#include "screens/mode_select.h"
#include "screens/store.h"
#include "store_modes_fixture.h"

namespace {

class ScreenPicturesTest : public StoreModesFixture {
 protected:
  void SetUp() override {
    StoreModesFixture::SetUp();
    renderer = engine::SdlRenderer::createOffscreen(432, 768);
    ASSERT_TRUE(renderer);
    engine::Director::getInstance()->setRenderer(renderer.get());
    folder = std::filesystem::path(TUMBRIX_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    engine::Director::getInstance()->setRenderer(nullptr);
    StoreModesFixture::TearDown();
  }

  void shoot(const std::string& name) {
    step(2);
    ASSERT_TRUE(renderer->saveScreenshot((folder / (name + ".png")).string()));
  }

  std::unique_ptr<engine::SdlRenderer> renderer;
  std::filesystem::path folder;
};

TEST_F(ScreenPicturesTest, StoreAndModeSelectionInEveryTheme) {
  give_coins(123456);
  store().unlock_mode(3);
  store().unlock_theme(1);
  store().unlock_mode(9);
  // The banners of the achievements these unlocked pass first.
  show(Store::create());
  wait(20);
  for (const AssetManager::ThemeInfo& theme : AssetManager::theme_table()) {
    SCOPED_TRACE(theme.name);
    AssetManager::get_instance()->apply_theme(theme.id);
    const std::string suffix = std::string("_") + theme.name;

    Store* shop = show(Store::create());
    shoot("store_top" + suffix);
    engine::Node* view = shop->get_nodes()[0];
    static_cast<engine::ui::ScrollView*>(view)->jumpToBottom();
    shoot("store_bottom" + suffix);

    PreferenceManager::get_instance()->set_preference<bool>("HardcoreModes", false);
    PreferenceManager::get_instance()->set_preference<bool>("CardViewEnabled", true);
    ModeSelect* modes = show(ModeSelect::create());
    shoot("modes_card_standard" + suffix);
    modes->get_page_view()->setCurrentPageIndex(1);
    shoot("modes_card_championship" + suffix);
    modes->get_page_view()->setCurrentPageIndex(3);
    shoot("modes_card_locked" + suffix);
    PreferenceManager::get_instance()->set_preference<bool>("HardcoreModes", true);
    modes = show(ModeSelect::create());
    modes->get_page_view()->setCurrentPageIndex(1);
    shoot("modes_card_hardcore" + suffix);
    PreferenceManager::get_instance()->set_preference<bool>("HardcoreModes", false);
    PreferenceManager::get_instance()->set_preference<bool>("CardViewEnabled", false);
    show(ModeSelect::create());
    shoot("modes_buttons" + suffix);
  }
}

}  // namespace
