/*
 * Checks how scenes become draw calls and pixels: batching, clipping, mirroring, changed pictures
 * and letters altered one by one. The fixture tests write small pictures, build a scene, then
 * visit it with a NullRenderer between beginFrame and endFrame to read the frame's counts, or
 * render it to a PNG and probe pixels. Scene positions run y up while PNG rows run y down, so
 * world y is read at row 767 - y. The progress bar test needs no fixture, as it looks at the
 * computed fractions alone.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include "engine/core/clipping_rect_node.h"
#include "engine/core/label.h"
#include "engine/core/layer_color.h"
#include "engine/core/progress_timer.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "scene_fixture.h"

using engine::Vec2;
using render_test::Rgba;

namespace {

class RendererTest : public render_test::SceneFixture {};

TEST_F(RendererTest, SpritesOfPackedPicturesShareOneDrawCall) {
  for (int i = 0; i < 14; ++i) {
    // The red value tells the pictures apart; the largest is 13 * 18 = 234, which still fits a
    // byte.
    writeSolid("shape" + std::to_string(i) + ".png", 64, 64,
               {static_cast<std::uint8_t>(i * 18), 100, 200, 255});
  }
  // The 600-pixel width is there to keep this picture off the page the small shapes share; the
  // second frame relies on that.
  writeSolid("big.png", 600, 10, {255, 255, 255, 255});
  engine::Scene* scene = engine::Scene::create();
  for (int i = 0; i < 200; ++i) {
    auto* block = engine::Sprite::create("shape" + std::to_string(i % 14) + ".png");
    block->setScale(0.1f);
    // Forty blocks to a row, 10 px apart, each 6.4 px wide after scaling. The integer division has
    // to come before the multiplication: block 85 is in column 5 and row 85 / 40 = 2, so it sits
    // at (60, 30).
    block->setPosition(static_cast<float>(10 + (i % 40) * 10),
                       static_cast<float>(10 + i / 40 * 10));
    scene->addChild(block);
    // A hidden twin above every block, as the board's reservoir has.
    auto* hidden = engine::Sprite::create("shape" + std::to_string(i % 14) + ".png");
    hidden->setOpacity(0);
    // The twins stay inside the target, so it is their zero opacity and not their place that must
    // keep them out of the count.
    hidden->setPosition(block->getPosition() + Vec2(0, 100));
    scene->addChild(hidden);
  }
  engine::NullRenderer renderer(432, 768);
  renderer.beginFrame();
  scene->visit(renderer, engine::AffineTransform());
  renderer.endFrame();
  // Neighbouring blocks use different pictures and have a twin between them, so a single call
  // shows that neither breaks the run.
  EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 1);
  EXPECT_EQ(renderer.getLastFrameStats().quads, 200);  // transparent twins cost no quads

  // A picture on another page breaks the run; one outside the target is not drawn at all.
  auto* big = engine::Sprite::create("big.png");
  // Spans x from -100 to 500, so it overhangs the target on both sides and must still be drawn.
  big->setPosition(200, 300);
  scene->addChild(big);
  auto* offscreen = engine::Sprite::create("shape0.png");
  // 64 px wide around -500, so it ends at -468, well left of the target.
  offscreen->setPosition(-500, 300);
  scene->addChild(offscreen);
  auto* after = engine::Sprite::create("shape1.png");
  after->setPosition(100, 300);
  scene->addChild(after);
  renderer.beginFrame();
  scene->visit(renderer, engine::AffineTransform());
  renderer.endFrame();
  // The 200 blocks, the big picture and the last shape make three runs; the last shape is back on
  // the shared page but cannot join the first run without changing the drawing order. Quads are
  // 200 + 1 + 1, with nothing for the sprite outside.
  EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 3);
  EXPECT_EQ(renderer.getLastFrameStats().quads, 202);
}

TEST_F(RendererTest, HeadlessFramesReplayIntoTheSamePictureAsOffscreen) {
  writeSolid("red.png", 50, 50, {255, 0, 0, 255});
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255)));
  auto* sprite = engine::Sprite::create("red.png");
  sprite->setPosition(100, 100);
  // Mirroring a solid picture does not change its look; it sends a flipped quad down both paths.
  sprite->setFlippedX(true);
  scene->addChild(sprite);

  engine::NullRenderer headless(432, 768);
  headless.beginFrame();
  scene->visit(headless, engine::AffineTransform());
  headless.endFrame();
  const std::string replayed = dir() + "headless.png";
  // Taken after endFrame, so the headless renderer must still hold what the frame drew.
  ASSERT_TRUE(headless.saveScreenshot(replayed));
  const std::string direct = renderToArtifact(scene, "renderer_direct.png");
  // PNG coordinates, y down: the sprite's middle, the blue background, and a point just inside the
  // sprite's upper right corner. The sprite covers x 75 to 125 and rows 643 to 692, so a shift of
  // a few pixels would show at the corner.
  for (auto [x, y] : {std::pair{100, 668}, std::pair{10, 10}, std::pair{124, 644}}) {
    Rgba a, b;
    ASSERT_TRUE(render_test::readPixel(replayed, x, y, a));
    ASSERT_TRUE(render_test::readPixel(direct, x, y, b));
    EXPECT_EQ(std::tie(a.r, a.g, a.b), std::tie(b.r, b.g, b.b)) << x << "," << y;
  }
  Rgba inside;
  render_test::readPixel(replayed, 100, 668, inside);
  // Two blank pictures would agree as well, so one pixel is pinned to red.
  EXPECT_EQ(inside.r, 255);
  render_test::LogCapture log;
  EXPECT_FALSE(headless.saveScreenshot(dir() + "no/such/folder/x.png"));
  // The capture starts after the good screenshot, so the one line belongs to the failed save.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RendererTest, ClippingRectanglesHideWhatLiesOutsideAndNest) {
  writeSolid("white.png", 200, 200, {255, 255, 255, 255});
  engine::Scene* scene = engine::Scene::create();
  // Clip rectangles are in the node's own space: this one covers world 50 to 150 on both axes. The
  // inner one inherits the offset and covers 100 to 200, which leaves 100 to 150 visible through
  // both.
  auto* outer = engine::ClippingRectangleNode::create(engine::Rect(0, 0, 100, 100));
  outer->setPosition(50, 50);
  scene->addChild(outer);
  auto* inner = engine::ClippingRectangleNode::create(engine::Rect(50, 50, 100, 100));
  outer->addChild(inner);
  auto* sprite = engine::Sprite::create("white.png");
  sprite->setAnchorPoint(Vec2(0, 0));
  // The sprite covers world 50 to 250, beyond both clips, so at the first three probes the clips
  // alone decide what is white.
  inner->addChild(sprite);
  auto* after = engine::Sprite::create("white.png");  // drawn after the clip ends
  after->setAnchorPoint(Vec2(0, 0));
  after->setPosition(300, 300);
  scene->addChild(after);
  const std::string png = renderToArtifact(scene, "renderer_clip.png");
  // Takes world coordinates. An unreadable picture counts as not white, which fails the probes
  // that expect white.
  auto white = [&](int x, int y) {
    Rgba c;
    render_test::readPixel(png, x, 767 - y, c);
    return c.r == 255;
  };
  EXPECT_TRUE(white(125, 125));   // inside both clips
  EXPECT_FALSE(white(75, 75));    // inside the outer only
  EXPECT_FALSE(white(175, 175));  // inside the inner only
  EXPECT_TRUE(white(350, 350));   // the clip does not leak past its node
}

TEST(ProgressTimerBar, ShowsThePartTheMidpointAndRateSay) {
  struct Case {
    Vec2 midpoint, rate;
    float percent;
    engine::Rect expected;
  };
  // The rows fit size = 1 - rate * (1 - fraction) and origin = midpoint * (1 - size), worked out
  // per axis with the percentage clamped to 0 to 100. From the right at 25 %: width 1 - 0.75 =
  // 0.25 and x = 1 * 0.75. An axis with rate 0 keeps its full size.
  const Case cases[] = {
      {{0, 0}, {1, 0}, 40, {0, 0, 0.4f, 1}},                   // grows from the left
      {{1, 0}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},              // grows from the right
      {{0, 0}, {0, 1}, 50, {0, 0, 1, 0.5f}},                   // grows upwards
      {{0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},  // from the middle both ways
      {{0, 0}, {1, 0}, 150, {0, 0, 1, 1}},                     // clamped to full
      {{0, 0}, {1, 0}, -5, {0, 0, 0, 1}},                      // clamped to empty
  };
  for (const Case& c : cases) {
    // The bar joins no scene, so this RefPtr is what holds a reference to it during the checks.
    // Its sprite needs no picture because the fractions do not depend on one.
    engine::RefPtr<engine::ProgressTimer> bar =
        engine::ProgressTimer::create(engine::Sprite::create());
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percent);
    const engine::Rect f = bar->getVisibleFraction();
    EXPECT_NEAR(f.origin.x, c.expected.origin.x, 1e-5) << c.percent;
    EXPECT_NEAR(f.origin.y, c.expected.origin.y, 1e-5) << c.percent;
    EXPECT_NEAR(f.size.width, c.expected.size.width, 1e-5) << c.percent;
    EXPECT_NEAR(f.size.height, c.expected.size.height, 1e-5) << c.percent;
  }
  EXPECT_EQ(engine::ProgressTimer::create(nullptr), nullptr);
}

TEST_F(RendererTest, ABrokenPictureDrawsNothingAndLogsOnce) {
  ASSERT_TRUE(render_test::writeText(dir() + "broken.png", "garbage"));
  // Has to be in place before the first sprite is created, since that may already try to load the
  // file.
  render_test::LogCapture log;
  engine::Scene* scene = engine::Scene::create();
  for (int i = 0; i < 3; ++i) {
    auto* sprite = engine::Sprite::create("broken.png");
    // A file that cannot be decoded still gives a sprite, just one without a picture.
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->hasPicture());
    scene->addChild(sprite);
  }
  engine::NullRenderer renderer(432, 768);
  renderer.beginFrame();
  scene->visit(renderer, engine::AffineTransform());
  renderer.endFrame();
  EXPECT_EQ(renderer.getLastFrameStats().quads, 0);
  // Three sprites ask for the same file, yet the failure is reported once.
  EXPECT_EQ(log.count("broken.png"), 1);
}

TEST_F(RendererTest, ASpriteThatChangesItsPictureByPathShowsTheNewOne) {
  writeSolid("red.png", 20, 20, {255, 0, 0, 255});
  writeSolid("green.png", 40, 10, {0, 255, 0, 255});
  engine::Scene* scene = engine::Scene::create();
  auto* sprite = engine::Sprite::create("red.png");
  sprite->setPosition(100, 100);
  scene->addChild(sprite);
  auto* other = engine::Sprite::create("red.png");
  other->setPosition(200, 100);
  scene->addChild(other);
  // The second sprite keeps the red picture, which shows that the change touches this sprite and
  // not the texture both began with.
  sprite->setTexture("green.png");
  EXPECT_EQ(sprite->getContentSize(), engine::Size(40, 10));
  engine::NullRenderer headless(432, 768);
  headless.beginFrame();
  scene->visit(headless, engine::AffineTransform());
  headless.endFrame();
  EXPECT_EQ(headless.getLastFrameStats().drawCalls, 1);  // both pictures share a page
  const render_test::Picture png(renderToArtifact(scene, "renderer_retexture.png"));
  // The old picture reached x 110 and the new one reaches 120, so 118 is covered by the new width
  // alone.
  EXPECT_EQ(png.at(100 + 18, 767 - 100).g, 255);  // the green picture, 40 wide
  EXPECT_EQ(png.at(100 + 18, 767 - 100).r, 0);
  EXPECT_EQ(png.at(200, 767 - 100).r, 255);
  // The green picture covers y 95 to 105; at 108 it would show only if stretched to the old height
  // of 20.
  EXPECT_EQ(png.at(100, 767 - 108).g, 0);  // only 10 high
}

TEST_F(RendererTest, LettersFadeTintTurnAndMoveOnTheirOwn) {
  writeBitmapFont("blocks.fnt", "blocks.png");
  engine::Scene* scene = engine::Scene::create();
  // Letters are 10 x 16 and advance by 12, so their centres are x 105, 117, 129 and 141 at y 108;
  // the probes below use these.
  engine::Label* label = engine::Label::createWithBMFont("blocks.fnt", "AAAA");
  ASSERT_TRUE(label);
  label->setAnchorPoint(Vec2(0, 0));
  label->setPosition(100, 100);
  scene->addChild(label);
  label->getLetter(0)->setRotation(90);  // 10 x 16 becomes 16 x 10
  label->getLetter(1)->setOpacity(0);
  label->getLetter(2)->setColor(engine::Color3B(255, 0, 255));
  // Offset from the laid-out position, so the letter keeps its column and rises by 40.
  label->getLetter(3)->setPosition(label->getLetter(3)->getPosition() + Vec2(0, 40));
  const render_test::Picture png(renderToArtifact(scene, "renderer_letters.png"));
  auto at = [&](float x, float y) {
    return png.at(static_cast<int>(x), 767 - static_cast<int>(y));
  };
  // Letter 0 is centred at (105, 108): turned, it reaches 8 px either side but only 5 up.
  EXPECT_EQ(at(98, 108).g, 128);
  EXPECT_EQ(at(105, 115).g, 0);
  EXPECT_EQ(at(117, 108).r, 0);    // letter 1 faded out
  EXPECT_EQ(at(129, 108).r, 255);  // letter 2 tinted: orange times magenta is red
  EXPECT_EQ(at(129, 108).g, 0);
  EXPECT_EQ(at(141, 108).r, 0);  // letter 3 moved up
  EXPECT_EQ(at(141, 148).g, 128);
  // Settings that do not change keep the letters as they are; new text lays them out afresh.
  label->setDimensions(0, 0);
  label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  EXPECT_EQ(label->getLetter(1)->getOpacity(), 0);
  // The text is the same as before, but setting it still resets each letter's own opacity and
  // rotation.
  label->setString("AAAA");
  EXPECT_EQ(label->getLetter(1)->getOpacity(), 255);
  EXPECT_EQ(label->getLetter(0)->getRotation(), 0);
}

// A picture of three vertical stripes, red, green and blue from the left, drawn from a file
// (mirrored or not) and from an atlas that stores it turned on its page.
TEST_F(RendererTest, FlippedAndAtlasTurnedPicturesShowTheRightWayRound) {
  ASSERT_TRUE(render_test::writePng(dir() + "stripes.png", 30, 10, [](int x, int) {
    return x < 10 ? Rgba{255, 0, 0, 255} : x < 20 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255};
  }));
  // Turned clockwise, the picture's left edge is the region's top: red rows on top.
  ASSERT_TRUE(render_test::writePng(dir() + "page.png", 16, 32, [](int x, int y) {
    // White surrounds the 10 x 30 region, so sampling beyond it shows up: white has both red and
    // blue, while the end probes expect just one of them.
    if (x >= 10 || y >= 30) return Rgba{255, 255, 255, 255};
    return y < 10 ? Rgba{255, 0, 0, 255} : y < 20 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255};
  }));
  // The frame gives the upright size, 30 x 10, although the region on the page is 10 wide and 30
  // high; the rotated key tells the reader to swap them.
  ASSERT_TRUE(render_test::writeText(
      dir() + "turned.plist",
      "<plist><dict><key>frames</key><dict><key>stripes</key><dict>"
      "<key>frame</key><string>{{0,0},{30,10}}</string><key>rotated</key><true/>"
      "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
      "<key>textureFileName</key><string>page.png</string></dict></dict></plist>"));
  // Must come before the sprites below look up the frame by name.
  ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("turned.plist"));

  struct Case {
    const char* what;
    engine::Sprite* sprite;
    Rgba left, right;
  };
  auto* plain = engine::Sprite::create("stripes.png");
  auto* mirrored = engine::Sprite::create("stripes.png");
  mirrored->setFlippedX(true);
  auto* turned = engine::Sprite::createWithSpriteFrameName("stripes");
  auto* turnedMirrored = engine::Sprite::createWithSpriteFrameName("stripes");
  turnedMirrored->setFlippedX(true);
  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  // Mirroring swaps the end colours and leaves green in the middle, and a turned frame must behave
  // just like the plain file.
  const Case cases[] = {{"plain", plain, red, blue},
                        {"mirrored", mirrored, blue, red},
                        {"from a turned frame", turned, red, blue},
                        {"turned frame mirrored", turnedMirrored, blue, red}};
  engine::Scene* scene = engine::Scene::create();
  float y = 100;
  for (const Case& c : cases) {
    ASSERT_TRUE(c.sprite) << c.what;
    // The turned frame also reports the upright size, not its shape on the page.
    EXPECT_EQ(c.sprite->getContentSize(), engine::Size(30, 10)) << c.what;
    c.sprite->setPosition(100, y);
    scene->addChild(c.sprite);
    y += 40;
  }
  const render_test::Picture png(renderToArtifact(scene, "renderer_orientation.png"));
  // Starts again at 100 and steps by 40 as in the placing loop, so each case is probed at its own
  // sprite.
  y = 100;
  for (const Case& c : cases) {
    // The picture covers x 85 to 115 in stripes of 10, so 90, 100 and 110 are the stripe middles,
    // clear of blended edges.
    const Rgba left = png.at(100 - 10, 767 - static_cast<int>(y));
    const Rgba middle = png.at(100, 767 - static_cast<int>(y));
    const Rgba right = png.at(100 + 10, 767 - static_cast<int>(y));
    EXPECT_EQ(std::tie(left.r, left.b), std::tie(c.left.r, c.left.b)) << c.what;
    EXPECT_EQ(middle.g, 255) << c.what;
    EXPECT_EQ(std::tie(right.r, right.b), std::tie(c.right.r, c.right.b)) << c.what;
    y += 40;
  }
}

}  // namespace
