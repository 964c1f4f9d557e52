#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_page.h"
#include "render_test_util.h"

using render_test::Rgba;

namespace {

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = render_test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    render_test::useSearchPath(dir_);
  }
  void TearDown() override {
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
  }
  void solid(const std::string& name, int w, int h, Rgba c) {
    ASSERT_TRUE(render_test::writePng(dir_ + name, w, h, [c](int, int) { return c; }));
  }
  std::string dir_;
};

TEST_F(TextureCacheTest, SmallPicturesShareAPageAndLargeOnesGetTheirOwn) {
  solid("a.png", 40, 40, {255, 0, 0, 255});
  solid("b.png", 512, 20, {0, 255, 0, 255});
  solid("big.png", 513, 10, {0, 0, 255, 255});
  auto& cache = engine::TextureCache::getInstance();
  auto a = cache.addImage("a.png");
  auto b = cache.addImage("b.png");
  auto big = cache.addImage("big.png");
  ASSERT_TRUE(a && b && big);
  EXPECT_EQ(a->getPage(), b->getPage());
  EXPECT_NE(a->getPage(), big->getPage());
  EXPECT_EQ(a->getPixelsWide(), 40);
  EXPECT_EQ(big->getPixelsWide(), 513);
  EXPECT_EQ(cache.addImage("a.png"), a);  // loaded once
  EXPECT_EQ(cache.getTextureForKey(dir_ + "a.png"), a);

  // The packed pixels are the picture's, with its edge repeated around it against bleeding.
  SDL_Surface* page = a->getPage()->getSurface();
  auto pixel = [&](int x, int y) {
    return static_cast<const std::uint8_t*>(page->pixels)[y * page->pitch + x * 4];
  };
  EXPECT_EQ(pixel(a->getPageX() + 5, a->getPageY() + 5), 255);
  EXPECT_EQ(pixel(a->getPageX() - 1, a->getPageY()), 255);
  EXPECT_FLOAT_EQ(a->u(40), static_cast<float>(a->getPageX() + 40) / 2048.0f);
}

TEST_F(TextureCacheTest, ABrokenPictureGivesNullAndOneMessage) {
  ASSERT_TRUE(render_test::writeText(dir_ + "broken.png", "\x89PNG\r\n\x1a\nnot really"));
  render_test::LogCapture log;
  auto& cache = engine::TextureCache::getInstance();
  EXPECT_EQ(cache.addImage("broken.png"), nullptr);
  EXPECT_EQ(cache.addImage("broken.png"), nullptr);
  EXPECT_EQ(cache.addImage("missing.png"), nullptr);
  // A header claiming 100000 x 100000 pixels is refused before anything is decoded.
  static const char kHuge[] =
      "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0";
  const std::string huge(kHuge, sizeof kHuge - 1);
  ASSERT_TRUE(render_test::writeText(dir_ + "huge.png", huge));
  EXPECT_EQ(cache.addImage("huge.png"), nullptr);
  EXPECT_EQ(log.count("out of range: huge.png"), 1);
  EXPECT_EQ(log.count("broken.png"), 1);
  EXPECT_EQ(log.count("missing.png"), 1);
}

TEST_F(TextureCacheTest, DroppedPicturesReloadAndSpritesKeepTheirCopy) {
  solid("a.png", 8, 8, {255, 0, 0, 255});
  auto& cache = engine::TextureCache::getInstance();
  auto first = cache.addImage("a.png");
  cache.removeTextureForKey("a.png");
  EXPECT_EQ(cache.getTextureForKey("a.png"), nullptr);
  EXPECT_EQ(first->getPixelsWide(), 8);  // still usable by whoever holds it
  auto second = cache.addImage("a.png");
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  cache.removeAllTextures();
  EXPECT_EQ(cache.getPageCount(), 0u);
}

// An atlas page with two frames, the second stored turned on the page.
const char* kAtlas =
    "<plist><dict><key>frames</key><dict>"
    "<key>red.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string>"
    "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{16,16}</string></dict>"
    "<key>turned.png</key><dict><key>frame</key><string>{{16,0},{32,16}}</string>"
    "<key>rotated</key><true/><key>offset</key><string>{2,1}</string>"
    "<key>sourceSize</key><string>{40,20}</string></dict>"
    "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>page.png</string></dict></dict></plist>";

TEST_F(TextureCacheTest, AtlasFramesAreNamedAndRotatedFramesMapTheirCorners) {
  solid("page.png", 32, 32, {255, 0, 0, 255});
  ASSERT_TRUE(render_test::writeText(dir_ + "shapes.plist", kAtlas));
  auto& frames = engine::SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("shapes.plist"));
  auto red = frames.getSpriteFrameByName("red.png");
  auto turned = frames.getSpriteFrameByName("turned.png");
  ASSERT_TRUE(red && turned);
  EXPECT_EQ(red->getTexture(), turned->getTexture());
  EXPECT_TRUE(turned->isRotated());
  EXPECT_EQ(turned->getOriginalWidth(), 40);
  EXPECT_EQ(turned->getOffsetX(), 2);

  float u[4], v[4];
  turned->cornerUVs(u, v);
  const engine::Texture& t = *turned->getTexture();
  // Bottom-left of the picture is the top-left of its (16 wide, 32 high) region on the page.
  EXPECT_FLOAT_EQ(u[0], t.u(16));
  EXPECT_FLOAT_EQ(v[0], t.v(0));
  EXPECT_FLOAT_EQ(u[2], t.u(32));
  EXPECT_FLOAT_EQ(v[2], t.v(32));

  frames.removeSpriteFrames();
  EXPECT_EQ(frames.getSpriteFrameByName("red.png"), nullptr);
}

TEST_F(TextureCacheTest, ABadAtlasIsLoggedAndKeepsTheFramesAlreadyLoaded) {
  solid("page.png", 32, 32, {255, 0, 0, 255});
  ASSERT_TRUE(render_test::writeText(dir_ + "good.plist", kAtlas));
  std::string offPage = kAtlas;
  offPage.replace(offPage.find("{{16,0},{32,16}}"), 16, "{{20,0},{32,16}}");
  const std::string truncated = std::string(kAtlas).substr(0, 200);
  ASSERT_TRUE(render_test::writeText(dir_ + "off.plist", "<!-- x -->" + offPage));
  ASSERT_TRUE(render_test::writeText(dir_ + "cut.plist", truncated));
  ASSERT_TRUE(render_test::writeText(dir_ + "junk.plist", "frames = { red }"));
  ASSERT_TRUE(render_test::writeText(
      dir_ + "nopage.plist",
      std::string(kAtlas).replace(std::string(kAtlas).find("page.png"), 8, "gone.png")));
  ASSERT_TRUE(render_test::writeText(
      dir_ + "escape.plist",
      std::string(kAtlas).replace(std::string(kAtlas).find("page.png"), 8, "../x.png")));

  auto& frames = engine::SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("good.plist"));
  const auto red = frames.getSpriteFrameByName("red.png");
  render_test::LogCapture log;
  for (const char* name :
       {"off.plist", "cut.plist", "junk.plist", "nopage.plist", "escape.plist", "absent.plist"}) {
    EXPECT_FALSE(frames.addSpriteFramesWithFile(name)) << name;
    EXPECT_GE(log.count(name), 1) << name;
  }
  EXPECT_EQ(log.count("outside its page"), 1);
  EXPECT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames.getSpriteFrameByName("red.png"), red);
}

// The atlases the game ships must load with this reader, page picture and all.
TEST_F(TextureCacheTest, EveryShippedThemeAtlasLoads) {
  const std::filesystem::path assets(TUMBRIX_ASSETS_DIR);
  int atlases = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(assets, error)) {
    const auto plist = entry.path() / "shapes.plist";
    if (!entry.is_directory() || !std::filesystem::exists(plist)) continue;
    ++atlases;
    engine::SpriteFrameCache::destroyInstance();
    auto& frames = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(frames.addSpriteFramesWithFile(plist.string())) << plist;
    EXPECT_GT(frames.size(), 0u) << plist;
  }
  if (atlases == 0) GTEST_SKIP() << "no theme atlases in the assets yet";
}

}  // namespace
