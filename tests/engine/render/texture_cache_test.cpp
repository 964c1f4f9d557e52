#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_page.h"
#include "render_test_util.h"
#include "support/temp_folder.h"

using render_test::Rgba;

namespace {

// A header claiming 100000 x 100000 pixels.
std::string hugePngHeader() {
  static const char kHuge[] =
      "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0";
  return std::string(kHuge, sizeof kHuge - 1);
}

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<test_support::TempFolder>("tumbrix-textures");
    dir_ = folder_->dir();
    render_test::useSearchPath(dir_);
  }
  void TearDown() override {
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    folder_.reset();
  }
  void solid(const std::string& name, int w, int h, Rgba c) {
    ASSERT_TRUE(render_test::writePng(dir_ + name, w, h, [c](int, int) { return c; }));
  }
  std::unique_ptr<test_support::TempFolder> folder_;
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
  ASSERT_TRUE(render_test::writeText(dir_ + "huge.png", hugePngHeader()));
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

// What nothing shows leaves memory as far as the policy lets it, and a page goes with its last
// picture; what something shows, and what the policy keeps, stays.
TEST_F(TextureCacheTest, UnusedPicturesAndTheirEmptiedPagesAreReleased) {
  solid("keep.png", 8, 8, {255, 0, 0, 255});
  solid("shown.png", 8, 8, {0, 255, 0, 255});
  solid("gone.png", 8, 8, {0, 0, 255, 255});
  solid("big.png", 600, 8, {9, 9, 9, 255});
  auto& cache = engine::TextureCache::getInstance();
  // Without a policy every picture stays.
  cache.addImage("gone.png");
  EXPECT_EQ(cache.releaseUnused(), 0u);
  EXPECT_NE(cache.getTextureForKey("gone.png"), nullptr);

  cache.setKeepWhenUnused([](const std::string& key) { return key.ends_with("keep.png"); });
  cache.addImage("keep.png");
  auto shown = cache.addImage("shown.png");
  std::weak_ptr<engine::TexturePage> bigPage = cache.addImage("big.png")->getPage();
  std::weak_ptr<engine::TexturePage> sharedPage = shown->getPage();
  EXPECT_EQ(cache.releaseUnused(), 2u);  // gone.png and big.png
  EXPECT_EQ(cache.getTextureForKey("gone.png"), nullptr);
  EXPECT_TRUE(bigPage.expired());
  EXPECT_NE(cache.getTextureForKey("keep.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("shown.png"), shown);
  EXPECT_EQ(cache.getTextureCount(), 2u);
  // A released picture is decoded again when asked for.
  auto again = cache.addImage("gone.png");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getPage(), shown->getPage());
  again.reset();

  // The shared page stays while any picture on it does.
  shown.reset();
  EXPECT_EQ(cache.releaseUnused(), 2u);
  EXPECT_FALSE(sharedPage.expired());
  EXPECT_EQ(cache.getPageCount(), 1u);
  cache.setKeepWhenUnused(nullptr);
  EXPECT_EQ(cache.releaseUnused(), 0u);
  cache.setKeepWhenUnused([](const std::string&) { return false; });
  EXPECT_EQ(cache.releaseUnused(), 1u);
  EXPECT_TRUE(sharedPage.expired());
  EXPECT_EQ(cache.getPageCount(), 0u);
  EXPECT_EQ(cache.getTextureCount(), 0u);
}

// A large picture of a file may let its pixels go (a window's renderer holds its own copy) and
// decodes the same pixels again when asked; pages drawn into keep theirs.
TEST_F(TextureCacheTest, APictureOfItsOwnReleasesItsPixelsAndDecodesThemAgain) {
  ASSERT_TRUE(render_test::writePng(dir_ + "big.png", 600, 20, [](int x, int y) {
    return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y * 9), 7, 255};
  }));
  solid("small.png", 8, 8, {1, 2, 3, 255});
  auto& cache = engine::TextureCache::getInstance();
  const std::shared_ptr<engine::TexturePage> page = cache.addImage("big.png")->getPage();
  auto bytes = [](const SDL_Surface* s) {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels);
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < s->h; ++y)
      rows.insert(rows.end(), p + y * s->pitch, p + y * s->pitch + s->w * 4);
    return rows;
  };
  const std::vector<std::uint8_t> before = bytes(page->getSurface());
  EXPECT_TRUE(page->releasePixels());
  EXPECT_FALSE(page->hasPixels());
  EXPECT_TRUE(page->valid());
  ASSERT_NE(page->getSurface(), nullptr);
  EXPECT_EQ(bytes(page->getSurface()), before);
  // The atlas page has no file of its own to decode again.
  EXPECT_FALSE(cache.addImage("small.png")->getPage()->releasePixels());

  // A file that changed size cannot stand in for the pixels it had.
  EXPECT_TRUE(page->releasePixels());
  solid("big.png", 300, 20, {9, 9, 9, 255});
  render_test::LogCapture log;
  EXPECT_EQ(page->getSurface(), nullptr);
  EXPECT_EQ(log.count("big.png"), 1);
}

// After startNewPages, pictures pack on a new page, so the old page is freed as a whole once
// its own pictures go, while the new one stays.
TEST_F(TextureCacheTest, PicturesAfterStartNewPagesDoNotShareTheOldPage) {
  solid("old.png", 8, 8, {255, 0, 0, 255});
  solid("new.png", 8, 8, {0, 255, 0, 255});
  auto& cache = engine::TextureCache::getInstance();
  std::weak_ptr<engine::TexturePage> oldPage = cache.addImage("old.png")->getPage();
  cache.startNewPages();
  auto fresh = cache.addImage("new.png");
  EXPECT_NE(fresh->getPage(), oldPage.lock());
  cache.setKeepWhenUnused([](const std::string& key) { return !key.ends_with("old.png"); });
  EXPECT_EQ(cache.releaseUnused(), 1u);
  EXPECT_TRUE(oldPage.expired());
  EXPECT_EQ(cache.getTextureForKey("new.png"), fresh);
}

// Where every name's picture sits, and every page's pixels, so two loads can be compared byte
// for byte. Pages are numbered in the order the names first reach them.
struct Layout {
  std::vector<std::optional<std::tuple<int, int, int, int, int>>> places;
  std::vector<std::vector<std::uint8_t>> pages;
  bool operator==(const Layout&) const = default;
};

Layout layoutOf(const std::vector<std::string>& names) {
  auto& cache = engine::TextureCache::getInstance();
  Layout layout;
  std::map<const engine::TexturePage*, int> ordinal;
  for (const std::string& name : names) {
    auto texture = cache.getTextureForKey(name);
    if (!texture) {
      layout.places.emplace_back();
      continue;
    }
    const engine::TexturePage* page = texture->getPage().get();
    auto [at, added] = ordinal.emplace(page, static_cast<int>(ordinal.size()));
    if (added) {
      const SDL_Surface* s = page->getSurface();
      const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
      layout.pages.emplace_back(bytes, bytes + static_cast<std::size_t>(s->pitch) * s->h);
    }
    layout.places.emplace_back(std::tuple(at->second, texture->getPageX(), texture->getPageY(),
                                          texture->getPixelsWide(), texture->getPixelsHigh()));
  }
  return layout;
}

// Many pictures of many sizes (three too large to pack), with every way a picture can fail mixed
// in, one file asked for twice and one by its full path.
std::vector<std::string> writeManyPictures(const std::string& dir) {
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    const int w = i % 17 == 5 ? 600 : 8 + (i * 37) % 300;
    const int h = 6 + (i * 53) % 280;
    const std::string name = "p" + std::to_string(i) + ".png";
    EXPECT_TRUE(render_test::writePng(dir + name, w, h, [i](int x, int y) {
      return Rgba{static_cast<std::uint8_t>(x * 3 + i), static_cast<std::uint8_t>(y * 5),
                  static_cast<std::uint8_t>(i * 6), static_cast<std::uint8_t>(255 - i)};
    }));
    names.push_back(name);
  }
  EXPECT_TRUE(render_test::writeText(dir + "broken.png", "\x89PNG\r\n\x1a\nnot really"));
  EXPECT_TRUE(render_test::writeText(dir + "huge.png", hugePngHeader()));
  // A real picture cut off in the middle of its pixel data.
  EXPECT_TRUE(render_test::writePng(dir + "cut.png", 64, 64, [](int x, int y) {
    return Rgba{static_cast<std::uint8_t>(x * y), 7, 9, 255};
  }));
  std::filesystem::resize_file(dir + "cut.png", std::filesystem::file_size(dir + "cut.png") / 2);
  names.insert(names.begin() + 3, "broken.png");
  names.insert(names.begin() + 10, "missing.png");
  names.insert(names.begin() + 17, "huge.png");
  names.insert(names.begin() + 25, "cut.png");
  names.insert(names.begin() + 30, "p2.png");
  names.insert(names.begin() + 33, dir + "p20.png");
  return names;
}

TEST_F(TextureCacheTest, PreloadingABatchPacksExactlyAsOneAfterAnother) {
  const std::vector<std::string> names = writeManyPictures(dir_);
  std::vector<std::string> serialLog;
  Layout serial;
  {
    render_test::LogCapture log;
    for (const std::string& name : names) engine::TextureCache::getInstance().addImage(name);
    serial = layoutOf(names);
    serialLog = log.lines();
  }
  engine::TextureCache::destroyInstance();
  render_test::LogCapture log;
  const std::size_t available = engine::TextureCache::getInstance().preloadAll(names);
  EXPECT_EQ(available, names.size() - 4);
  EXPECT_GE(serial.pages.size(), 3u);  // the fixture must need a packed page and both large ones
  EXPECT_TRUE(layoutOf(names) == serial);
  EXPECT_EQ(log.lines(), serialLog);
}

TEST_F(TextureCacheTest, ABrokenPictureInABatchIsLoggedOnceAndTheRestLoad) {
  const std::vector<std::string> names = writeManyPictures(dir_);
  render_test::LogCapture log;
  auto& cache = engine::TextureCache::getInstance();
  cache.preloadAll(names);
  for (const char* bad : {"broken.png", "missing.png", "huge.png", "cut.png"}) {
    EXPECT_EQ(cache.addImage(bad), nullptr) << bad;
    EXPECT_EQ(log.count(bad), 1) << bad;
  }
  EXPECT_EQ(log.count("out of range: huge.png"), 1);
  EXPECT_EQ(log.count("cannot decode picture cut.png"), 1);
  EXPECT_EQ(log.lines().size(), 4u);
  auto last = cache.getTextureForKey("p38.png");
  ASSERT_TRUE(last);
  EXPECT_EQ(cache.addImage("p38.png"), last);
  EXPECT_EQ(last->getPixelsWide(), 8 + (38 * 37) % 300);
  // A second batch of the same names decodes nothing and says nothing more.
  EXPECT_EQ(cache.preloadAll(names), names.size() - 4);
  EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(TextureCacheTest, ANameFollowsChangesOfTheSearchPathsAndTheResourceRoot) {
  auto& files = engine::FileUtils::getInstance();
  auto& cache = engine::TextureCache::getInstance();
  std::filesystem::create_directories(dir_ + "one");
  std::filesystem::create_directories(dir_ + "two/pics");
  std::filesystem::create_directories(dir_ + "three/pics");
  solid("one/x.png", 10, 10, {255, 0, 0, 255});
  solid("two/x.png", 20, 20, {0, 255, 0, 255});
  solid("two/only.png", 5, 5, {0, 0, 255, 255});
  solid("two/pics/y.png", 3, 3, {0, 0, 255, 255});
  solid("three/pics/y.png", 4, 4, {0, 0, 255, 255});
  auto wide = [&](const std::string& name) {
    auto texture = cache.addImage(name);
    return texture ? texture->getPixelsWide() : 0;
  };

  files.setSearchPaths({dir_ + "one/"});
  const auto first = cache.addImage("x.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(cache.addImage("x.png"), first);
  EXPECT_EQ(wide("only.png"), 0);

  files.setSearchPaths({dir_ + "two/"});
  EXPECT_EQ(wide("x.png"), 20);
  EXPECT_EQ(cache.getTextureForKey("x.png")->getPixelsWide(), 20);
  EXPECT_EQ(wide("only.png"), 5);  // missing before, found now

  files.addSearchPath(dir_ + "one/", true);
  EXPECT_EQ(cache.addImage("x.png"), first);

  files.setSearchPaths({"pics/"});
  files.setResourceRoot(dir_ + "two");
  EXPECT_EQ(wide("y.png"), 3);
  files.setResourceRoot(dir_ + "three");
  EXPECT_EQ(wide("y.png"), 4);
}

TEST_F(TextureCacheTest, ARememberedNameGivesWayToADropOrAPictureMadeInMemory) {
  auto& files = engine::FileUtils::getInstance();
  auto& cache = engine::TextureCache::getInstance();
  std::filesystem::create_directories(dir_ + "one");
  solid("one/x.png", 10, 10, {255, 0, 0, 255});
  files.setSearchPaths({dir_ + "one/", dir_});
  // Two spellings of one file share the picture; dropping it under one drops it for both.
  const auto first = cache.addImage("x.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(cache.addImage("one/x.png"), first);
  cache.removeTextureForKey("x.png");
  const auto again = cache.addImage("one/x.png");
  ASSERT_TRUE(again);
  EXPECT_NE(again, first);
  EXPECT_EQ(cache.addImage("x.png"), again);

  SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(made);
  const auto inMemory = cache.addSurface(made, "x.png");
  SDL_FreeSurface(made);
  EXPECT_EQ(cache.addImage("x.png"), inMemory);
  EXPECT_EQ(cache.addImage("one/x.png"), again);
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

// No page outlives its frames: removed frames take their page with them, at once when nothing
// shows it, else when the last sprite showing one of them goes (whatever the cache's policy).
TEST_F(TextureCacheTest, APageIsReleasedWithItsFrames) {
  solid("page.png", 32, 32, {255, 0, 0, 255});
  ASSERT_TRUE(render_test::writeText(dir_ + "shapes.plist", kAtlas));
  auto& cache = engine::TextureCache::getInstance();
  auto& frames = engine::SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("shapes.plist"));
  std::weak_ptr<engine::Texture> page = frames.getSpriteFrameByName("red.png")->getTexture();
  frames.removeSpriteFrameByName("red.png");
  EXPECT_FALSE(page.expired());  // turned.png still lies on it
  frames.removeSpriteFrames();
  EXPECT_TRUE(page.expired());
  EXPECT_EQ(cache.getTextureForKey("page.png"), nullptr);

  // Reloaded, with one frame still held by a sprite when the frames are removed.
  ASSERT_TRUE(frames.addSpriteFramesWithFile("shapes.plist"));
  auto held = frames.getSpriteFrameByName("turned.png");
  page = held->getTexture();
  frames.removeSpriteFrames();
  EXPECT_EQ(cache.releaseUnused(), 0u);
  EXPECT_FALSE(page.expired());
  held.reset();
  EXPECT_EQ(cache.releaseUnused(), 1u);
  EXPECT_TRUE(page.expired());
  EXPECT_EQ(cache.getTextureForKey("page.png"), nullptr);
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

// A blank page takes over the pixels of the last blank page of its size that went; whatever was
// drawn on the old page, at its edges too, must be gone from the new one.
TEST(TexturePageTest, ABlankPageAfterAGoneOneIsBlankEverywhere) {
  const int side = 37;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(picture, nullptr);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 200, 10, 30, 255));
  {
    engine::TexturePage drawn(side, side);
    ASSERT_TRUE(drawn.valid());
    drawn.blit(picture, 0, 0, true);
    drawn.blit(picture, side - 5, side - 4, true);
    drawn.blit(picture, 16, 12, true);
  }
  SDL_FreeSurface(picture);
  for (int round = 0; round < 2; ++round) {
    engine::TexturePage fresh(side, side);
    ASSERT_TRUE(fresh.valid());
    SDL_Surface* s = fresh.getSurface();
    ASSERT_NE(s, nullptr);
    int lit = 0;
    for (int y = 0; y < side; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
      for (int i = 0; i < side * 4; ++i) lit += row[i] != 0 ? 1 : 0;
    }
    EXPECT_EQ(lit, 0) << "round " << round;
  }
}
