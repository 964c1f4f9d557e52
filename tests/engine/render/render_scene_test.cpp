// The whole drawing stack on one test scene, rendered headless through the software renderer and
// checked pixel by pixel. The picture is kept under artifacts/ for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/label.h"
#include "engine/core/layer_color.h"
#include "engine/core/progress_timer.h"
#include "engine/core/ref.h"
#include "engine/core/scale9_sprite.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/director/director.h"
#include "engine/render/sdl_renderer.h"
#include "render_test_util.h"
#include "scene_fixture.h"

using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::Vec2;
using render_test::Rgba;

namespace {

struct TestScene;

class RenderSceneTest : public render_test::SceneFixture {
 protected:
  void build(TestScene& out);
};

// Expects the picture at world point (x, y) (y up) to be near the colour.
void expectColor(const render_test::Picture& png, float x, float y, Rgba want, int tolerance,
                 const char* what) {
  const Rgba got = png.at(static_cast<int>(x), 767 - static_cast<int>(y));
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// True when some pixel of the world rectangle is near the colour.
bool anyPixelNear(const render_test::Picture& png, float x0, float y0, float x1, float y1,
                  Rgba want, int tolerance) {
  for (float y = y0; y <= y1; y += 1) {
    for (float x = x0; x <= x1; x += 1) {
      const Rgba got = png.at(static_cast<int>(x), 767 - static_cast<int>(y));
      if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
          std::abs(got.b - want.b) <= tolerance) {
        return true;
      }
    }
  }
  return false;
}

// The labels the checks need to measure.
struct TestScene {
  engine::Scene* scene = nullptr;
  engine::Label* outlined = nullptr;
  engine::Label* wrapped = nullptr;
  engine::Label* shrunk = nullptr;
};

void RenderSceneTest::build(TestScene& out) {
  writeSolid("white.png", 40, 40, {255, 255, 255, 255});
  writeSolid("red.png", 60, 20, {255, 0, 0, 255});
  writeSolid("bar.png", 200, 20, {255, 220, 0, 255});
  // A panel: 10-pixel green border around a blue middle.
  ASSERT_TRUE(render_test::writePng(dir() + "panel.png", 30, 30, [](int x, int y) {
    const bool border = x < 10 || y < 10 || x >= 20 || y >= 20;
    return border ? Rgba{0, 200, 0, 255} : Rgba{0, 0, 200, 255};
  }));
  writeBitmapFont("blocks.fnt", "blocks.png");

  engine::Scene* scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create(Color4B(30, 30, 60, 255)), -10);

  // Turned by 45 degrees: its corners are cut, the middle is red.
  auto* turned = engine::Sprite::create("red.png");
  turned->setScale(1, 3);  // 60 x 60
  turned->setRotation(45);
  turned->setPosition(60, 700);
  scene->addChild(turned);
  // Stretched along x only.
  auto* wide = engine::Sprite::create("white.png");
  wide->setScaleX(3);
  wide->setColor(Color3B(0, 255, 0));  // tinted green
  wide->setPosition(220, 700);
  scene->addChild(wide);
  // Half transparent white over the background.
  auto* faded = engine::Sprite::create("white.png");
  faded->setOpacity(128);
  faded->setPosition(380, 700);
  scene->addChild(faded);

  auto* panel = engine::Scale9Sprite::create("panel.png", engine::Rect(10, 10, 10, 10));
  panel->setContentSize(Size(200, 100));
  panel->setAnchorPoint(Vec2(0, 0));
  panel->setPosition(20, 520);
  scene->addChild(panel);

  auto* bar = engine::ProgressTimer::create(engine::Sprite::create("bar.png"));
  bar->setMidpoint(Vec2(0, 0));
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPercentage(40);
  bar->setAnchorPoint(Vec2(0, 0));
  bar->setPosition(220, 560);
  scene->addChild(bar);

  auto* outlined = engine::Label::createWithTTF("Outlined", fontPath(), 48);
  ASSERT_TRUE(outlined);
  out.outlined = outlined;
  outlined->setTextColor(Color4B(255, 255, 255, 255));
  outlined->enableOutline(Color4B(255, 0, 255, 255), 3);
  outlined->enableShadow(Color4B(0, 0, 0, 255), Size(4, -4), 2);
  outlined->setPosition(216, 450);
  scene->addChild(outlined);

  auto* wrapped = engine::Label::createWithTTF("wrapped text that needs several lines", fontPath(),
                                               24, Size(180, 120), engine::TextHAlignment::CENTER,
                                               engine::TextVAlignment::CENTER);
  wrapped->setTextColor(Color4B(255, 255, 0, 255));
  wrapped->setAnchorPoint(Vec2(0, 0));
  wrapped->setPosition(20, 260);
  scene->addChild(wrapped);
  auto* box = engine::LayerColor::create(Color4B(80, 80, 80, 255), 180, 120);
  box->setPosition(20, 260);
  scene->addChild(box, -1);

  auto* shrunk =
      engine::Label::createWithTTF("this never fits at 40 px", fontPath(), 40, Size(180, 40));
  shrunk->setOverflow(engine::Label::Overflow::SHRINK);
  shrunk->setAnchorPoint(Vec2(0, 0));
  shrunk->setPosition(230, 260);
  scene->addChild(shrunk);

  auto* bitmap = engine::Label::createWithBMFont("blocks.fnt", "AAAA");
  ASSERT_TRUE(bitmap);
  out.scene = scene;
  out.wrapped = wrapped;
  out.shrunk = shrunk;
  bitmap->setAnchorPoint(Vec2(0, 0));
  bitmap->setPosition(40, 120);
  bitmap->getLetter(2)->setScale(2);
  scene->addChild(bitmap);
}

void checkScene(const render_test::Picture& png, const TestScene& t) {
  const Rgba background{30, 30, 60, 255};
  engine::Label* outlined = t.outlined;
  engine::Label* wrapped = t.wrapped;
  engine::Label* shrunk = t.shrunk;
  // Sprites: the turned square's middle is red and its bounding-box corner is background; the
  // stretched one is green 60 px either side of its centre; the faded one is half white.
  expectColor(png, 60, 700, {255, 0, 0, 255}, 8, "turned sprite middle");
  expectColor(png, 32, 672, background, 8, "turned sprite cut corner");
  expectColor(png, 220 - 55, 700, {0, 255, 0, 255}, 8, "stretched sprite left end");
  expectColor(png, 220 + 55, 700, {0, 255, 0, 255}, 8, "stretched sprite right end");
  expectColor(png, 220, 725, background, 8, "stretched sprite keeps its height");
  expectColor(png, 380, 700, {142, 142, 157, 255}, 10, "half transparent sprite");
  // Nine-slice: borders stay 10 px wide, the middle stretches.
  expectColor(png, 25, 525, {0, 200, 0, 255}, 8, "panel corner");
  expectColor(png, 120, 525, {0, 200, 0, 255}, 8, "panel bottom border");
  expectColor(png, 35, 570, {0, 0, 200, 255}, 8, "panel middle near the left cap");
  expectColor(png, 120, 570, {0, 0, 200, 255}, 8, "panel middle");
  // Progress bar at 40 %: filled to 80 of its 200 px.
  expectColor(png, 220 + 70, 570, {255, 220, 0, 255}, 8, "bar filled part");
  expectColor(png, 220 + 90, 570, background, 8, "bar empty part");
  // Outlined label: white glyphs, magenta outline, black shadow around its middle.
  const float ox = 216 - outlined->getContentSize().width / 2;
  const float oy = 450 - outlined->getContentSize().height / 2;
  const float ow = outlined->getContentSize().width;
  const float oh = outlined->getContentSize().height;
  EXPECT_TRUE(anyPixelNear(png, ox, oy, ox + ow, oy + oh, {255, 0, 255, 255}, 40)) << "outline";
  EXPECT_TRUE(anyPixelNear(png, ox, oy, ox + ow, oy + oh, {255, 255, 255, 255}, 30)) << "fill";
  EXPECT_TRUE(anyPixelNear(png, ox, oy - 6, ox + ow, oy + oh, {0, 0, 0, 255}, 20)) << "shadow";
  // Wrapped label: several lines inside its box, text only inside it.
  EXPECT_GE(wrapped->getStringNumLines(), 3);
  EXPECT_EQ(wrapped->getContentSize(), Size(180, 120));
  EXPECT_TRUE(anyPixelNear(png, 20, 260, 200, 380, {255, 255, 0, 255}, 40)) << "wrapped text";
  EXPECT_FALSE(anyPixelNear(png, 20, 382, 200, 400, {255, 255, 0, 255}, 60)) << "above the box";
  // Shrink-to-fit: a smaller font, and nothing drawn past the box's right edge.
  EXPECT_LT(shrunk->getRenderingFontSize(), 40);
  EXPECT_FALSE(anyPixelNear(png, 412, 255, 431, 310, {255, 255, 255, 255}, 60)) << "shrunk spill";
  EXPECT_TRUE(anyPixelNear(png, 230, 260, 410, 300, {255, 255, 255, 255}, 60)) << "shrunk text";
  // Bitmap label of 10 x 16 blocks advancing 12: letter 2 alone reaches above the line.
  expectColor(png, 40 + 5, 120 + 8, {255, 128, 0, 255}, 8, "bitmap letter 0");
  expectColor(png, 40 + 24 + 5, 120 + 8, {255, 128, 0, 255}, 8, "bitmap letter 2");
  expectColor(png, 40 + 24 + 5, 120 + 16 + 4, {255, 128, 0, 255}, 8, "letter 2 scaled up");
  expectColor(png, 40 + 5, 120 + 16 + 4, background, 8, "letter 0 not scaled");
}

TEST_F(RenderSceneTest, EverythingDrawsWhereAndHowItShouldHeadless) {
  TestScene t;
  ASSERT_NO_FATAL_FAILURE(build(t));
  const render_test::Picture png(renderToArtifact(t.scene, "render_scene.png"));
  ASSERT_TRUE(png.valid());
  checkScene(png, t);
}

// Under a display (Xvfb in CI) the same scene goes through a real window's renderer.
TEST_F(RenderSceneTest, TheSameSceneShowsInAWindow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("Tumbrix", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        432, 768, SDL_WINDOW_SHOWN);
  ASSERT_TRUE(window) << SDL_GetError();
  {
    auto renderer = engine::SdlRenderer::createForWindow(window);
    ASSERT_TRUE(renderer);
    TestScene t;
    ASSERT_NO_FATAL_FAILURE(build(t));
    for (int frame = 0; frame < 3; ++frame) {
      SDL_PumpEvents();
      renderer->beginFrame();
      t.scene->visit(*renderer, engine::AffineTransform());
      renderer->endFrame();
    }
    const std::string path = std::string(TUMBRIX_BINARY_DIR) + "/artifacts/render_scene_window.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    const render_test::Picture png(path);
    ASSERT_TRUE(png.valid());
    checkScene(png, t);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
