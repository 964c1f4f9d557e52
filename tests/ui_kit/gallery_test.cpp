// The gallery screen drawn headless in every theme and kept as PNG artefacts for a person to look
// at; the checks ask that every piece stays on the screen and clear of the others.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/director/director.h"
#include "engine/render/sdl_renderer.h"
#include "gallery_layer.h"
#include "kit_fixture.h"
#include "progress/store_manager.h"
#include "presentation/asset_manager.h"
#include "ui_kit/info_bar.h"
#include "ui_kit/label_animated.h"
#include "ui_kit/screen_hooks.h"
#include "presentation/theme.h"

namespace {

// The window has the same size as the offscreen renderer made in the test; change both together.
class KitGalleryTest : public KitFixture {
 protected:
  engine::Size window() const override { return engine::Size(432, 768); }
};

struct Box {
  float left, right, bottom, top;
  bool overlaps(const Box& o) const {
    // Half a unit of slack, so rounding does not count as a collision. With a right edge at 100, a
    // neighbour starting at 99.6 passes (100.1 is not below 100), while one starting at 99
    // overlaps.
    const float e = 0.5f;
    return left + e < o.right && o.left + e < right && bottom + e < o.top && o.bottom + e < top;
  }
};

Box box_of(const engine::Node* node) {
  return {node->leftEdge(), node->rightEdge(), node->bottomEdge(), node->topEdge()};
}

// Distinct colours in the picture: a blank or one-colour frame has next to none.
std::size_t colours_in(const std::string& path) {
  // A picture that cannot be read counts as 0 colours, which fails the check on the count.
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return 0;
  // Fixes the layout at four bytes a pixel, which reading each pixel as one 32-bit number depends
  // on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < rgba->h; y += 3) {
    // pitch is in bytes and the pointer steps in 32-bit pixels, hence the division by 4.
    const auto* row = static_cast<const std::uint32_t*>(rgba->pixels) + y * rgba->pitch / 4;
    for (int x = 0; x < rgba->w; x += 3) colours.insert(row[x]);
  }
  SDL_FreeSurface(rgba);
  return colours.size();
}

void expect_apart_and_on_screen(const GalleryLayer* gallery) {
  // The bounds are those of the layer, which ends below the info bar, so a piece that reaches into
  // the bar fails as well.
  const Box screen{0, gallery->layer_size.width, 0, gallery->layer_size.height};
  const auto& pieces = gallery->get_pieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Box a = box_of(pieces[i].second);
    EXPECT_GE(a.left, screen.left - 0.5f) << pieces[i].first;
    EXPECT_LE(a.right, screen.right + 0.5f) << pieces[i].first;
    EXPECT_GE(a.bottom, screen.bottom - 0.5f) << pieces[i].first;
    EXPECT_LE(a.top, screen.top + 0.5f) << pieces[i].first;
    // Starting at i + 1 checks each pair once and never a piece against itself: 120 pairs for 16
    // pieces.
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_FALSE(a.overlaps(box_of(pieces[j].second)))
          << pieces[i].first << " overlaps " << pieces[j].first;
    }
  }
}

TEST_F(KitGalleryTest, EveryThemeDrawsEveryWidgetInItsOwnPlace) {
  auto renderer = engine::SdlRenderer::createOffscreen(432, 768);
  ASSERT_TRUE(renderer);
  engine::Director::getInstance()->setRenderer(renderer.get());
  StoreManager::get_instance()->add_currency(12345);
  const auto folder = std::filesystem::path(TUMBRIX_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(folder);

  for (const AssetManager::ThemeInfo& theme : AssetManager::theme_table()) {
    SCOPED_TRACE(theme.name);
    // Comes before the gallery is created, because the widgets take their theme colours while they
    // are being built.
    AssetManager::get_instance()->apply_theme(theme.id);
    for (GalleryLayer::Page page : {GalleryLayer::Page::Widgets, GalleryLayer::Page::Panels}) {
      const bool widgets = page == GalleryLayer::Page::Widgets;
      GalleryLayer* gallery = GalleryLayer::create(page);
      ASSERT_NE(gallery, nullptr);
      engine::Director::getInstance()->replaceScene(ScreenHooks::wrap(gallery));
      frames(2);
      // Every piece was built (a missing picture or font would drop one).
      ASSERT_EQ(gallery->get_pieces().size(), widgets ? 16u : 4u);
      if (widgets) {
        // The title is caught mid-jump, letter after letter.
        gallery->get_title()->animateJump(1.0f,
                                          gallery->get_title()->getContentSize().height * 0.4f);
      }
      // Serves both pages: the title's one-second jump is still under way, and the banners of the
      // other page have finished sliding in.
      seconds(0.6f);
      expect_apart_and_on_screen(gallery);
      ASSERT_NE(gallery->get_info_bar(), nullptr);
      const std::string path =
          (folder /
           ("ui_kit_" + std::string(widgets ? "gallery_" : "panels_") + theme.name + ".png"))
              .string();
      ASSERT_TRUE(renderer->saveScreenshot(path));
      EXPECT_GT(colours_in(path), 200u);
    }
  }
  // The renderer is destroyed at the end of this scope, before TearDown() destroys the director,
  // so the director has to let go of it here.
  engine::Director::getInstance()->setRenderer(nullptr);
}

}  // namespace
