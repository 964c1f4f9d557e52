#include "kit_fixture.h"

#include <cstdlib>

#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/key_value_store.h"
#include "progress/progress_hooks.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/screen_hooks.h"

void KitFixture::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tumbrix-kit-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  writable = pattern;
  auto& files = engine::FileUtils::getInstance();
  ASSERT_TRUE(files.setWritablePath(writable.string() + "/"));
  files.setResourceRoot(TUMBRIX_ASSETS_DIR "/");
  files.setSearchPaths({TUMBRIX_ASSETS_DIR "/"});
  engine::KeyValueStore::getInstance().reload();
  engine::Clock::pin(1767225600LL * 1000000000LL);
  ProgressHooks::reset();
  ScreenHooks::reset();
  engine::Director::getInstance()->setWindowSize(window());
  show_screen();
}

void KitFixture::TearDown() {
  engine::Director::destroyInstance();
  std::error_code ignored;
  std::filesystem::remove_all(writable, ignored);
}

MyLayer* KitFixture::show_screen(bool info_bar_requested) {
  layer = MyLayer::create(info_bar_requested);
  scene = ScreenHooks::wrap(layer);
  engine::Director* director = engine::Director::getInstance();
  if (director->getRunningScene() == nullptr && director->getSceneStackSize() == 0) {
    director->runWithScene(scene);
  } else {
    director->replaceScene(scene);
  }
  frames(1);
  return layer;
}

void KitFixture::frames(int n) {
  for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

void KitFixture::seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

void KitFixture::touch(engine::TouchPhase phase, const engine::Vec2& point) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, point);
}

void KitFixture::tap(const engine::Vec2& point) {
  touch(engine::TouchPhase::Began, point);
  touch(engine::TouchPhase::Ended, point);
}

engine::Vec2 KitFixture::centre_of(const engine::Node* node) {
  const engine::Size& s = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
}
