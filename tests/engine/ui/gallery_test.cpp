// Every widget in its states on one screen, drawn headless through the software renderer and
// kept as artifacts/widget_gallery.png for a person to look at. The checks do not depend on the
// look of the pictures: they ask that each widget drew something, that states differ where
// they should, and that the list and the pages show nothing outside their windows.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/label.h"
#include "engine/core/layer_color.h"
#include "engine/director/director.h"
#include "engine/input/event.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/layout.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "widget_fixture.h"

using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::TouchPhase;
using engine::Vec2;
using namespace engine::ui;

namespace {

constexpr Color3B kBackdrop{28, 32, 46};

struct Rgb {
  int r, g, b;
  bool near(const Rgb& o, int tolerance = 6) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
           std::abs(b - o.b) <= tolerance;
  }
};

// Reads pixels of a written PNG at window coordinates (origin bottom-left).
class Picture {
 public:
  explicit Picture(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb at(float x, float y) const {
    const int px = static_cast<int>(x);
    const int py = surface_->h - 1 - static_cast<int>(y);
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + py * surface_->pitch + px * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

class GalleryTest : public WidgetFixture {
 protected:
  // The game's picture when the asset exists, else a plain one of ours.
  std::string picture(const std::string& asset, int w, int h, std::uint32_t rgb) {
    const std::string path = std::string(TUMBRIX_ASSETS_DIR) + "/" + asset + ".png";
    return std::filesystem::exists(path) ? path : pictures_.rect(asset, w, h, rgb);
  }
  void caption(const std::string& text, const Vec2& at, float size = 13) {
    const std::string font = std::string(TUMBRIX_ASSETS_DIR) + "/font.ttf";
    if (!std::filesystem::exists(font)) return;
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    if (label == nullptr) return;
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(at);
    label->setTextColor(Color4B(220, 225, 235, 255));
    scene_->addChild(label, 10);
  }
  Button* button(const Vec2& at, float width) {
    Button* b = Button::create(picture("button", 512, 144, 0x4a7fd0));
    b->scaleByWidth(width);
    b->setPosition(at);
    scene_->addChild(b);
    return b;
  }
  CheckBox* checkBox(const Vec2& at, bool selected) {
    CheckBox* c = CheckBox::create(picture("checkbox_bg", 128, 128, 0xe8e8e8),
                                   picture("checkbox_fg", 128, 128, 0x30b050));
    c->scaleByHeight(44);
    c->setPosition(at);
    c->setSelected(selected);
    c->setZoomScale(0.15f);
    scene_->addChild(c);
    return c;
  }
  Slider* slider(float y, int percent) {
    Slider* s = Slider::create(picture("slider_bg", 640, 40, 0x505868),
                               picture("slider_fg", 640, 40, 0x50c070),
                               picture("slider_ball", 84, 84, 0xf0f0f0));
    s->scaleByWidth(300);
    s->setPosition(Vec2(216, y));
    s->setPercent(percent);
    scene_->addChild(s);
    return s;
  }
  std::string artifact() const {
    const auto folder = std::filesystem::path(TUMBRIX_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(folder);
    return (folder / "widget_gallery.png").string();
  }
};

TEST_F(GalleryTest, EveryWidgetInItsStatesRendersHeadless) {
  auto renderer = engine::SdlRenderer::createOffscreen(432, 768);
  ASSERT_TRUE(renderer);
  renderer->setClearColor(kBackdrop.r, kBackdrop.g, kBackdrop.b);
  engine::Director::getInstance()->setRenderer(renderer.get());

  caption("Widgets", Vec2(216, 740), 20);

  // Buttons: normal, pressed (held down below, zoomed), disabled; a nine-slice panel button.
  Button* normal = button(Vec2(80, 680), 120);
  Button* pressed = button(Vec2(216, 680), 120);
  pressed->setZoomScale(0.12f);
  Button* disabled = button(Vec2(352, 680), 120);
  disabled->setEnabled(false);
  caption("normal", Vec2(80, 648));
  caption("pressed", Vec2(216, 648));
  caption("disabled", Vec2(352, 648));
  Button* panel = Button::create(picture("store_button", 512, 160, 0x8060c0));
  panel->setScale9Enabled(true);
  panel->setCapInsets(engine::Rect(40, 40, 432, 80));
  // Sized at twice the shown size and scaled down, so the caps keep the picture's proportions.
  panel->setContentSize(Size(800, 96));
  panel->setScale(0.5f);
  panel->setPosition(Vec2(216, 605));
  const std::string font = std::string(TUMBRIX_ASSETS_DIR) + "/font.ttf";
  panel->setTitleFontName(font);
  panel->setTitleFontSize(26);
  panel->setTitleText("nine-slice, 400 x 48, with a title");
  scene_->addChild(panel);

  // Check boxes: off, on (by a tap), disabled off and on.
  checkBox(Vec2(66, 545), false);
  CheckBox* tapped = checkBox(Vec2(166, 545), false);
  checkBox(Vec2(266, 545), false)->setEnabled(false);
  checkBox(Vec2(366, 545), true)->setEnabled(false);
  caption("off", Vec2(66, 512));
  caption("on", Vec2(166, 512));
  caption("disabled", Vec2(266, 512));
  caption("disabled on", Vec2(366, 512));

  // Sliders.
  caption("slider 40 of 100", Vec2(216, 485));
  slider(462, 40);
  caption("slider disabled, 75 of 100", Vec2(216, 435));
  slider(412, 75)->setEnabled(false);

  // A list, scrolled so its rows are cut by both edges, with the scroll bar showing.
  ScrollView* list = ScrollView::create();
  list->setContentSize(Size(190, 300));
  list->setInnerContainerSize(Size(190, 12 * 56));
  list->setPosition(Vec2(16, 60));
  list->getInnerContainer()->setBackgroundColor(Color4B(44, 50, 70, 255));
  for (int i = 0; i < 12; ++i) {
    Button* row = Button::create(picture("button", 512, 144, 0x4a7fd0));
    row->scaleByWidth(170);
    row->setPosition(Vec2(95, 12 * 56 - 28 - 56 * i));
    list->getInnerContainer()->addChild(row);
  }
  scene_->addChild(list);
  caption("scroll view", Vec2(111, 40));

  // Pages, the second in view, with the dots.
  PageView* pages = PageView::create();
  pages->setContentSize(Size(190, 300));
  pages->setPosition(Vec2(226, 60));
  const Color4B colours[] = {{190, 80, 80, 255}, {70, 150, 110, 255}, {80, 110, 190, 255}};
  for (const Color4B& colour : colours) {
    Layout* page = Layout::create(Size(190, 300));
    page->setBackgroundColor(colour);
    pages->addPage(page);
  }
  pages->setIndicatorEnabled(true);
  pages->setIndicatorPositionAsAnchorPoint(Vec2(0.5f, 0.05f));
  pages->setIndicatorIndexNodesSize(300 * 0.04f);
  pages->setIndicatorSpaceBetweenIndexNodes(190 * 0.04f);
  pages->setIndicatorIndexNodesColor(Color3B(40, 40, 40));
  pages->setIndicatorSelectedIndexColor(Color3B::WHITE);
  scene_->addChild(pages);
  caption("page view, page 2 of 3", Vec2(321, 40));

  frames(1);
  // Swipe to page 2 and drag the list, through the touch dispatch like a player would.
  drag(Vec2(400, 200), Vec2(250, 200), 8);
  drag(Vec2(100, 150), Vec2(100, 310), 8);
  frames(60);
  ASSERT_EQ(pages->getCurrentPageIndex(), 1);
  list->jumpToPercentVertical(37);
  list->scrollToPercentVertical(40, 0.1f);  // the bar shows while the list moves
  frames(8);

  tap(Vec2(166, 545));
  ASSERT_TRUE(tapped->isSelected());
  // The pressed button is held down while the picture is taken.
  touch(TouchPhase::Began, Vec2(216, 680));
  frames(8);
  ASSERT_TRUE(pressed->isHighlighted());

  const std::string path = artifact();
  ASSERT_TRUE(renderer->saveScreenshot(path));
  touch(TouchPhase::Ended, Vec2(216, 680));
  engine::Director::getInstance()->setRenderer(nullptr);

  Picture shot(path);
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.width(), 432);
  EXPECT_EQ(shot.height(), 768);
  const Rgb backdrop{kBackdrop.r, kBackdrop.g, kBackdrop.b};
  // Something is drawn where each widget stands.
  for (const Vec2& p :
       {Vec2(80, 680), Vec2(216, 680), Vec2(352, 680), Vec2(60, 605), Vec2(166, 545),
        Vec2(366, 545), Vec2(216, 462), Vec2(111, 200), Vec2(321, 200)}) {
    EXPECT_FALSE(shot.at(p.x, p.y).near(backdrop)) << "nothing drawn at " << p.x << "," << p.y;
  }
  // The disabled button is greyed relative to the normal one.
  EXPECT_FALSE(shot.at(80, 680).near(shot.at(352, 680)));
  // The held button is drawn larger than its neighbour: along the row through their middles its
  // picture reaches at least 3 units further from its centre (the picture's own transparent rim
  // and rounded ends make a fixed sample point fragile).
  const auto reach = [&](float centre) {
    float x = centre;
    while (x < centre + 100 && !shot.at(x + 1, 680).near(backdrop)) ++x;
    return x - centre;
  };
  EXPECT_GE(reach(216) - reach(80), 3.0f) << "held " << reach(216) << ", normal " << reach(80);
  EXPECT_LT(reach(80), normal->width() * 0.5f + 1) << "the normal button keeps its size";
  // The list and the pages show nothing outside their windows (rows continue past both
  // edges of the list; the pages stand side by side).
  EXPECT_TRUE(shot.at(111, 56).near(backdrop));
  EXPECT_TRUE(shot.at(111, 364).near(backdrop));
  EXPECT_FALSE(shot.at(111, 64).near(backdrop));
  EXPECT_TRUE(shot.at(221, 200).near(backdrop));
  EXPECT_TRUE(shot.at(420, 200).near(backdrop));
  // The page in view is the second one.
  EXPECT_TRUE(shot.at(321, 200).near(Rgb{70, 150, 110}, 10));
}

}  // namespace
