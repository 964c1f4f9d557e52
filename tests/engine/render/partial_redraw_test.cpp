// A software target that keeps its picture draws a frame with a few changes by drawing only the
// changed areas again. Each case here draws a first frame and then a second one on such a target,
// draws the second one afresh on a target that always draws everything, and compares the two
// pictures pixel for pixel: an area that forgets where a quad was, misses a quad lying over a
// change, or cuts a scaled picture differently shows up as differing pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_page.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 300;

// A page whose every texel differs from its neighbours, so a copy a texel off shows.
std::shared_ptr<engine::TexturePage> patternPage(int w, int h, int seed) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint8_t*>(static_cast<char*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < w; ++x) {
      row[x * 4 + 0] = static_cast<std::uint8_t>(x * 37 + y * 11 + seed);
      row[x * 4 + 1] = static_cast<std::uint8_t>(x * 5 + y * 53 + seed * 3);
      row[x * 4 + 2] = static_cast<std::uint8_t>((x ^ y) * 17 + seed * 7);
      row[x * 4 + 3] = static_cast<std::uint8_t>(128 + ((x + y) % 2) * 127);
    }
  }
  return std::make_shared<engine::TexturePage>(surface);
}

struct Box {
  float x, y, w, h;  // target pixels, origin top-left
};

struct Paint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// One quad over a box of target pixels showing texels u0..u1, v0..v1 (mirrored when u0 > u1).
engine::Quad quadFor(Box box, Paint paint, float u0 = 0, float v0 = 0, float u1 = 1,
                     float v1 = 1) {
  engine::Quad q;
  const float xs[4] = {box.x, box.x + box.w, box.x + box.w, box.x};
  const float ys[4] = {box.y + box.h, box.y + box.h, box.y, box.y};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v1, v1, v0, v0};
  for (int i = 0; i < 4; ++i) {
    q.v[i].x = xs[i];
    q.v[i].y = ys[i];
    q.v[i].u = us[i];
    q.v[i].v = vs[i];
    q.v[i].r = paint.r;
    q.v[i].g = paint.g;
    q.v[i].b = paint.b;
    q.v[i].a = paint.a;
  }
  return q;
}

void clipTo(engine::Renderer& r, Box box) {
  // pushClip takes world units (y up); the design is the target's size.
  r.pushClip(box.x, static_cast<float>(kHeight) - box.y - box.h, box.w, box.h);
}

// A quad turned a little, so it reaches SDL as triangles.
engine::Quad turnedQuad(Box box, Paint paint) {
  engine::Quad q = quadFor(box, paint);
  q.v[2].x += 7;
  q.v[3].x += 7;
  return q;
}

class PartialRedrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    partial = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
    fresh = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
    ASSERT_TRUE(partial && fresh);
    fresh->setSkipUnchanged(false);
    background = patternPage(90, 120, 1);  // scaled up to the whole target
    tiles = patternPage(32, 32, 2);
    ASSERT_TRUE(background && tiles);
  }

  // Draws `frame` on both targets and returns how many pixels differ.
  std::size_t drawAndCompare(const std::function<void(engine::Renderer&)>& frame) {
    for (engine::SdlRenderer* r : {partial.get(), fresh.get()}) {
      r->beginFrame();
      frame(*r);
      r->endFrame();
    }
    const std::vector<std::uint32_t> a = partial->readPixels();
    const std::vector<std::uint32_t> b = fresh->readPixels();
    if (a.size() != b.size()) return a.size() + b.size();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
    return differing;
  }

  std::unique_ptr<engine::SdlRenderer> partial;
  std::unique_ptr<engine::SdlRenderer> fresh;
  std::shared_ptr<engine::TexturePage> background;
  std::shared_ptr<engine::TexturePage> tiles;
};

// What a frame holds; each case changes some of it between the two frames.
struct Look {
  float barWidth = 120;     // a bar over the background
  Paint barPaint{200, 40, 40, 255};
  float tileX = 20;         // a picture of the tile page
  bool tileMirrored = false;
  bool extraTile = false;   // a second tile drawn before the bar
  float overlayAlpha = 90;  // a half-clear layer over the bar
  Box clip{0, 150, kWidth, 150};
  float clippedX = 30;      // a scaled picture inside the clip
  float turnedY = 200;      // a turned quad (triangles)
  int scattered = 0;        // small squares spread over the target
  float offTargetX = -40;   // a picture hanging over the left edge
};

void drawLook(engine::Renderer& r, const Look& look, const std::shared_ptr<engine::TexturePage>& bg,
              const std::shared_ptr<engine::TexturePage>& tiles) {
  // The background scaled over the whole target, and a smaller scaled copy of part of it.
  const engine::Quad back[] = {
      quadFor({0, 0, kWidth, kHeight}, {}),
      quadFor({10, 40, 180, 70}, {255, 255, 255, 200}, 0.1f, 0.2f, 0.9f, 0.5f)};
  r.drawQuads(bg, back, 2);
  if (look.extraTile) {
    const engine::Quad q = quadFor({100, 20, 24, 24}, {});
    r.drawQuads(tiles, &q, 1);
  }
  const engine::Quad bar = quadFor({15, 60, look.barWidth, 12}, look.barPaint);
  r.drawQuads(nullptr, &bar, 1);
  const engine::Quad tile = look.tileMirrored ? quadFor({look.tileX, 80, 40, 40}, {}, 1, 0, 0, 1)
                                              : quadFor({look.tileX, 80, 40, 40}, {});
  r.drawQuads(tiles, &tile, 1);
  const engine::Quad overlay = quadFor({0, 50, kWidth, 40},
                                       {0, 0, 60, static_cast<std::uint8_t>(look.overlayAlpha)});
  r.drawQuads(nullptr, &overlay, 1);
  clipTo(r, look.clip);
  const engine::Quad inClip = quadFor({look.clippedX, 140, 120, 90}, {255, 220, 220, 255});
  r.drawQuads(tiles, &inClip, 1);
  r.popClip();
  const engine::Quad turned = turnedQuad({60, look.turnedY, 50, 30}, {40, 200, 90, 220});
  r.drawQuads(tiles, &turned, 1);
  for (int i = 0; i < look.scattered; ++i) {
    const engine::Quad dot = quadFor({static_cast<float>(8 + (i * 53) % 180),
                                      static_cast<float>(8 + (i * 97) % 280), 6, 6},
                                     {255, 255, 0, 255});
    r.drawQuads(nullptr, &dot, 1);
  }
  const engine::Quad hanging = quadFor({look.offTargetX, 250, 70, 30}, {});
  r.drawQuads(tiles, &hanging, 1);
}

TEST_F(PartialRedrawTest, ChangedAreasDrawnIntoTheKeptPictureMatchAFreshDrawing) {
  struct Case {
    const char* what;
    std::function<void(Look&)> change;
    bool partly;  // expected to be drawn as areas rather than whole
  };
  const std::vector<Case> cases = {
      {"a bar shrinks", [](Look& l) { l.barWidth = 73.5f; }, true},
      {"a bar grows", [](Look& l) { l.barWidth = 160; }, true},
      {"a bar changes colour under a half-clear layer", [](Look& l) { l.barPaint = {10, 90, 220, 180}; },
       true},
      {"the layer over the bar fades", [](Look& l) { l.overlayAlpha = 30; }, true},
      {"a picture moves across the scaled background", [](Look& l) { l.tileX = 130.25f; }, true},
      {"a picture turns into its mirror image", [](Look& l) { l.tileMirrored = true; }, true},
      {"a quad appears early in the frame", [](Look& l) { l.extraTile = true; }, true},
      {"the clip narrows", [](Look& l) { l.clip = {40, 160, 80, 100}; }, true},
      {"a scaled picture moves inside the clip", [](Look& l) { l.clippedX = 70; }, true},
      {"a turned quad moves", [](Look& l) { l.turnedY = 215.5f; }, true},
      {"a picture over the edge of the target moves", [](Look& l) { l.offTargetX = -25; }, true},
      {"squares appear all over the target", [](Look& l) { l.scattered = 40; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    partial->redrawNextFrame();
    Look look;
    ASSERT_EQ(drawAndCompare([&](engine::Renderer& r) { drawLook(r, look, background, tiles); }),
              0u);
    const long long before = partial->getPartialFrames();
    c.change(look);
    EXPECT_EQ(drawAndCompare([&](engine::Renderer& r) { drawLook(r, look, background, tiles); }),
              0u);
    if (c.partly) {
      EXPECT_EQ(partial->getPartialFrames(), before + 1) << "drawn whole";
    }
    // And back again: the first frame's picture returns.
    Look first;
    EXPECT_EQ(drawAndCompare([&](engine::Renderer& r) { drawLook(r, first, background, tiles); }),
              0u);
  }
}

TEST_F(PartialRedrawTest, NewPixelsOfAPageAndANewClearColourAreDrawnToo) {
  Look look;
  auto frame = [&](engine::Renderer& r) { drawLook(r, look, background, tiles); };
  ASSERT_EQ(drawAndCompare(frame), 0u);
  // The same quads, but the tile page's pixels change (a glyph page that gained letters).
  SDL_Surface* surface = tiles->getSurface();
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  for (int i = 0; i < surface->pitch * 8; ++i) pixels[i] = static_cast<std::uint8_t>(255 - pixels[i]);
  tiles->markChanged();
  const long long before = partial->getPartialFrames();
  EXPECT_EQ(drawAndCompare(frame), 0u);
  EXPECT_EQ(partial->getPartialFrames(), before + 1);
  // A new clear colour changes every pixel the quads leave uncovered.
  for (engine::SdlRenderer* r : {partial.get(), fresh.get()}) r->setClearColor(0, 90, 0);
  auto sparse = [&](engine::Renderer& r) {
    const engine::Quad q = quadFor({50, 50, 20, 20}, {});
    r.drawQuads(tiles, &q, 1);
  };
  EXPECT_EQ(drawAndCompare(sparse), 0u);
  for (engine::SdlRenderer* r : {partial.get(), fresh.get()}) r->setClearColor(90, 0, 0);
  EXPECT_EQ(drawAndCompare(sparse), 0u);
}

}  // namespace
