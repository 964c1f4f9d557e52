/*
 * Gives each test a headless director, a temporary writable folder and a screen that is already
 * running. SetUp() prepares the surroundings first and ends with show_screen(), which tests may
 * call again to replace the screen; each call updates the shared layer and scene. The remaining
 * helpers pass time and touches on to test_support.
 */
#include "kit_fixture.h"

#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/platform/key_value_store.h"
#include "progress/progress_hooks.h"
#include "support/game_files.h"
#include "support/headless_director.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/screen_hooks.h"

void KitFixture::SetUp() {
  folder_ = std::make_unique<test_support::TempFolder>("tumbrix-kit");
  writable = folder_->path();
  ASSERT_TRUE(test_support::use_writable_folder(*folder_));
  test_support::use_shipped_assets();
  // Runs after the switch to the temporary folder, so the store drops what an earlier test left in
  // memory and reads from the empty folder.
  engine::KeyValueStore::getInstance().reload();
  test_support::pin_clock(test_support::kNewYear2026Ns);
  ProgressHooks::reset();
  ScreenHooks::reset();
  test_support::set_window(window());
  show_screen();
}

void KitFixture::TearDown() {
  engine::Director::destroyInstance();
  folder_.reset();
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

void KitFixture::frames(int n) { test_support::step(n); }

void KitFixture::seconds(float s) { test_support::wait(s); }

void KitFixture::touch(engine::TouchPhase phase, const engine::Vec2& point) {
  test_support::touch(phase, point);
}

void KitFixture::tap(const engine::Vec2& point) { test_support::tap(point); }

engine::Vec2 KitFixture::centre_of(const engine::Node* node) {
  return test_support::centre_of(node);
}
