/*
 * Gives each render test a folder of its own and a fixed window size, writes solid pictures and a
 * small bitmap font there, and draws a node tree to a picture file. The engine searches the same
 * folder the write helpers fill, so a name given to a helper can also be loaded by that name.
 */
#include "scene_fixture.h"

#include <filesystem>

#include "engine/core/math.h"
#include "engine/director/director.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/font_atlas.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"

namespace render_test {

void SceneFixture::SetUp() {
  folder_ = std::make_unique<test_support::TempFolder>("tumbrix-render");
  dir_ = folder_->dir();
  useSearchPath(dir_);
  engine::Director::getInstance()->setWindowSize(engine::Size(432, 768));
}

void SceneFixture::TearDown() {
  // The pool goes first, because objects it still holds may refer to cached fonts, frames or
  // textures; the folder goes last.
  engine::AutoreleasePool::getInstance().clear();
  engine::BitmapFont::clearCache();
  engine::FontAtlas::clearCache();
  engine::SpriteFrameCache::destroyInstance();
  engine::TextureCache::destroyInstance();
  folder_.reset();
}

void SceneFixture::writeSolid(const std::string& name, int w, int h, Rgba color) {
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_TRUE(writePng(dir_ + name, w, h, [color](int, int) { return color; }));
}

void SceneFixture::writeBitmapFont(const std::string& fntName, const std::string& pngName) {
  writeSolid(pngName, 32, 32, {255, 128, 0, 255});
  ASSERT_TRUE(
      writeText(dir_ + fntName,
                "info face=\"Blocks\" size=16\n"
                "common lineHeight=20 base=16 scaleW=32 scaleH=32 pages=1\n"
                "page id=0 file=\"" +
                    pngName +
                    "\"\n"
                    "chars count=2\n"
                    "char id=65 x=0 y=0 width=10 height=16 xoffset=0 yoffset=4 xadvance=12 page=0\n"
                    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0\n"));
}

std::string SceneFixture::fontPath() { return std::string(TUMBRIX_ASSETS_DIR) + "/font.ttf"; }

std::string SceneFixture::renderToArtifact(engine::Node* root, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(TUMBRIX_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / name).string();
  auto renderer = engine::SdlRenderer::createOffscreen(432, 768);
  // ASSERT_TRUE needs a void function, so a failure is recorded here and the path returned
  // although no picture was written.
  EXPECT_TRUE(renderer);
  if (!renderer) return path;
  renderer->beginFrame();
  root->visit(*renderer, engine::AffineTransform());
  renderer->endFrame();
  EXPECT_TRUE(renderer->saveScreenshot(path));
  return path;
}

}  // namespace render_test
