// Upright rectangles reach SDL as picture copies, everything else as triangles; a frame must look
// the same either way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/clipping_rect_node.h"
#include "engine/core/layer_color.h"
#include "engine/core/scale9_sprite.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/render/sdl_renderer.h"
#include "scene_fixture.h"

using engine::Vec2;
using render_test::Rgba;

namespace {

class RectangleCopyTest : public render_test::SceneFixture {
 protected:
  // A 40 x 40 picture of four coloured quarters (red top-left, green top-right, blue bottom-left,
  // yellow bottom-right), so a mirror, a wrong part of the atlas or a lost tint all show.
  void writeQuarters(const std::string& name) {
    ASSERT_TRUE(render_test::writePng(dir() + name, 40, 40, [](int x, int y) {
      if (y < 20) return x < 20 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
      return x < 20 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 0, 255};
    }));
  }

  // Draws the scene with the given copy setting; returns the picture and how many quads copied.
  render_test::Picture draw(engine::Node* scene, int copyMinPixels, const std::string& name,
                            int& copied) {
    const auto folder = std::filesystem::path(TUMBRIX_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    auto renderer = engine::SdlRenderer::createOffscreen(432, 768);
    EXPECT_TRUE(renderer);
    renderer->setRectangleCopies(copyMinPixels);
    renderer->beginFrame();
    scene->visit(*renderer, engine::AffineTransform());
    renderer->endFrame();
    EXPECT_TRUE(renderer->saveScreenshot(path));
    copied = renderer->getLastCopiedQuads();
    return render_test::Picture(path);
  }

  // A 30 x 30 panel picture: a 10-texel frame of its own colour on each side around a plain
  // middle, so a piece drawn from the wrong part or a seam that opens shows.
  void writeFrame(const std::string& name) {
    ASSERT_TRUE(render_test::writePng(dir() + name, 30, 30, [](int x, int y) {
      if (y < 10) return Rgba{255, 0, 0, 255};
      if (y >= 20) return Rgba{0, 0, 255, 255};
      if (x < 10) return Rgba{0, 255, 0, 255};
      if (x >= 20) return Rgba{255, 255, 0, 255};
      return Rgba{255, 255, 255, 255};
    }));
  }

  engine::Sprite* quarters(engine::Node* parent, float x, float y) {
    auto* sprite = engine::Sprite::create("quarters.png");
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
  }
};

TEST_F(RectangleCopyTest, CopiesLookLikeTriangles) {
  writeQuarters("quarters.png");
  writeFrame("frame.png");
  writeSolid("white.png", 30, 30, {255, 255, 255, 255});
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create(engine::Color4B(20, 40, 60, 255)));
  quarters(scene, 40, 700);
  quarters(scene, 120.37f, 700.61f);  // between pixels
  quarters(scene, 200, 700)->setScale(2.7f);
  quarters(scene, 300, 700)->setScale(0.13f);  // a block of the biggest board
  quarters(scene, 40, 600)->setFlippedX(true);
  quarters(scene, 120, 600)->setFlippedY(true);
  auto* both = quarters(scene, 200, 600);
  both->setFlippedX(true);
  both->setFlippedY(true);
  quarters(scene, 300, 600)->setScaleX(-1.5f);  // mirrored by its scale
  auto* tinted = quarters(scene, 40, 500);
  tinted->setColor(engine::Color3B(128, 255, 64));
  tinted->setOpacity(140);
  quarters(scene, 120, 500)->setRotation(30);  // stays triangles
  quarters(scene, 200, 500)->setRotation(90);
  // Half-transparent solid colour over pictures.
  auto* veil = engine::LayerColor::create(engine::Color4B(255, 255, 255, 100), 150, 60);
  veil->setPosition(20, 470);
  scene->addChild(veil);
  // Nine pieces stretched to a panel: the seams between them must not open.
  auto* panel = engine::Scale9Sprite::create("frame.png", engine::Rect(10, 10, 10, 10));
  panel->setContentSize(engine::Size(173.5f, 91.3f));
  panel->setPosition(120, 330);
  panel->setColor(engine::Color3B(200, 200, 255));
  scene->addChild(panel);
  // A clip cuts pictures in both paths alike.
  auto* clip = engine::ClippingRectangleNode::create(engine::Rect(0, 0, 70, 50));
  clip->setPosition(250, 300);
  scene->addChild(clip);
  auto* cut = engine::Sprite::create("white.png");
  cut->setScale(4);
  cut->setPosition(50, 20);
  clip->addChild(cut);
  quarters(clip, 65, 45)->setOpacity(200);

  int trianglesCopied = -1;
  int copied = -1;
  const render_test::Picture triangles =
      draw(scene, -1, "rectangle_copy_triangles.png", trianglesCopied);
  const render_test::Picture copies = draw(scene, 0, "rectangle_copy_copies.png", copied);
  ASSERT_TRUE(triangles.valid() && copies.valid());
  EXPECT_EQ(trianglesCopied, 0);
  // Everything but the two turned sprites (two quads each way) is a copy.
  EXPECT_GE(copied, 20);

  // Where a stretched picture changes colour, the two paths may pick the neighbouring texel, so a
  // pixel passes when the other picture shows its colour within one pixel; a mirror, a lost tint,
  // a piece from the wrong part or a leaked clip does not.
  auto near = [](Rgba a, Rgba b) {
    return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
  };
  auto nearby = [&](const render_test::Picture& in, int x, int y, Rgba want) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (near(in.at(x + dx, y + dy), want)) return true;
      }
    }
    return false;
  };
  int differing = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 432; ++x) {
      if (nearby(triangles, x, y, copies.at(x, y)) && nearby(copies, x, y, triangles.at(x, y))) {
        continue;
      }
      if (++differing <= 10) ADD_FAILURE() << "pixel " << x << "," << y << " differs";
    }
  }
  EXPECT_EQ(differing, 0);
}

// Pixels picked exactly as the triangles pick them: a row of 1.5-pixel cells leaves neither gaps
// nor overlaps.
TEST_F(RectangleCopyTest, CellsBetweenPixelsTileWithoutGaps) {
  writeSolid("white.png", 10, 10, {255, 255, 255, 255});
  engine::Scene* scene = engine::Scene::create();
  for (int i = 0; i < 40; ++i) {
    auto* cell = engine::Sprite::create("white.png");
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setScale(0.15f);
    cell->setPosition(10.75f + 1.5f * static_cast<float>(i), 100.5f);
    cell->setOpacity(128);  // an overlap would show darker, a gap as the black background
    scene->addChild(cell);
  }
  int copied = 0;
  const render_test::Picture png = draw(scene, 0, "rectangle_copy_cells.png", copied);
  ASSERT_TRUE(png.valid());
  EXPECT_EQ(copied, 40);
  // Pixel centres 11.5 to 70.5 lie inside 10.75 to 70.75.
  const Rgba first = png.at(11, 767 - 101);
  EXPECT_NEAR(first.r, 128, 2);
  for (int x = 11; x <= 70; ++x) {
    EXPECT_EQ(png.at(x, 767 - 101).r, first.r) << "column " << x;
  }
  EXPECT_EQ(png.at(10, 767 - 101).r, 0);
  EXPECT_EQ(png.at(71, 767 - 101).r, 0);
}

// The back end counts the SDL calls it makes, not the engine's batches: here one batch (one page)
// becomes a clear, three copies and one triangle call around the turned picture, or a clear and
// one triangle call when nothing is copied.
TEST_F(RectangleCopyTest, SdlDrawCallsCountWhatReachesSdl) {
  writeQuarters("quarters.png");
  engine::Scene* scene = engine::Scene::create();
  quarters(scene, 50, 50);
  quarters(scene, 100, 50);
  quarters(scene, 150, 50)->setRotation(30);
  quarters(scene, 200, 50);
  struct Case {
    int copyMinPixels;
    int copied;
    int sdlCalls;
  };
  for (const Case& c : {Case{0, 3, 5}, Case{-1, 0, 2}}) {
    auto renderer = engine::SdlRenderer::createOffscreen(432, 768);
    ASSERT_TRUE(renderer);
    renderer->setRectangleCopies(c.copyMinPixels);
    for (int frame = 0; frame < 2; ++frame) {  // the second frame is unchanged and not drawn
      renderer->beginFrame();
      scene->visit(*renderer, engine::AffineTransform());
      renderer->endFrame();
    }
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer->getLastCopiedQuads(), c.copied) << c.copyMinPixels;
    EXPECT_EQ(renderer->getLastSdlDrawCalls(), c.sdlCalls) << c.copyMinPixels;
  }
}

// A copy sets a texture's tint only when it differs from the one the texture has, and a scaled
// picture is kept from frame to frame: a renderer that has drawn many frames, with the tints
// moving between the same pictures, must draw each frame exactly as a new renderer draws it.
// Unscaled copies of the same picture follow scaled ones, so a scaling that leaves the atlas
// untinted shows too.
TEST_F(RectangleCopyTest, TintsChangingBetweenFramesLookAsOnAFreshTarget) {
  writeQuarters("quarters.png");
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create(engine::Color4B(20, 40, 60, 255)));
  std::vector<engine::Sprite*> sprites;
  for (int i = 0; i < 8; ++i) {
    engine::Sprite* sprite = quarters(scene, 30.0f + 50.0f * i, 400);
    sprite->setScale(i % 3 == 1 ? 0.5f : 1.0f);
    sprites.push_back(sprite);
  }
  struct Tint {
    engine::Color3B color;
    std::uint8_t opacity;
  };
  const Tint tints[] = {{engine::Color3B(255, 255, 255), 255},
                        {engine::Color3B(128, 255, 64), 140},
                        {engine::Color3B(255, 100, 100), 255},
                        {engine::Color3B(255, 255, 255), 90}};
  auto drawFrame = [&](engine::SdlRenderer& renderer) {
    renderer.beginFrame();
    scene->visit(renderer, engine::AffineTransform());
    renderer.endFrame();
  };
  auto kept = engine::SdlRenderer::createOffscreen(432, 768);
  ASSERT_TRUE(kept);
  kept->setSkipUnchanged(false);
  for (int frame = 0; frame < 6; ++frame) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      const Tint& tint = tints[(i / 3 + static_cast<std::size_t>(frame)) % 4];
      sprites[i]->setColor(tint.color);
      sprites[i]->setOpacity(tint.opacity);
    }
    drawFrame(*kept);
    auto fresh = engine::SdlRenderer::createOffscreen(432, 768);
    ASSERT_TRUE(fresh);
    drawFrame(*fresh);
    EXPECT_EQ(kept->getLastCopiedQuads(), 9);  // with the background
    EXPECT_TRUE(kept->readPixels() == fresh->readPixels()) << "frame " << frame;
  }
}

}  // namespace
