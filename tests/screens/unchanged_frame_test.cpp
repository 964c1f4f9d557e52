// A frame in which no node changed is not visited, a frame that draws what the target already
// shows is not drawn again, and a frame with a few small changes draws only the changed areas
// into the kept picture. Here the real screens run on an offscreen target that does all three,
// and after every frame the running scene is visited afresh onto a second target that draws
// everything: the two pictures must match pixel for pixel, so a change the shortcuts miss (a
// setter that does not touch the drawing revision, pixels of a page changed without a new
// version, an area that forgets where a quad was before, say) shows up as a difference.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/render/sdl_renderer.h"
#include "game_screen_fixture.h"
#include "support/headless_game.h"

namespace {

class UnchangedFrameTest : public GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    skipping = engine::SdlRenderer::createOffscreen(432, 768);
    fresh = engine::SdlRenderer::createOffscreen(432, 768);
    ASSERT_TRUE(skipping && fresh);
    for (auto* renderer : {skipping.get(), fresh.get()}) renderer->setDesignSize(432, 768);
    fresh->setSkipUnchanged(false);
    engine::Director::getInstance()->setRenderer(skipping.get());
  }
  void TearDown() override {
    engine::Director::getInstance()->setRenderer(nullptr);
    GameScreenFixture::TearDown();
  }

  // Runs frames and checks each against a fresh drawing; returns how many were skipped.
  long long frames_match(int frames, const std::string& what) {
    const long long skipped_before = skipping->getSkippedFrames();
    for (int i = 0; i < frames; ++i) {
      step(1);
      fresh->beginFrame();
      if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->visit(*fresh, engine::AffineTransform::IDENTITY);
      }
      fresh->endFrame();
      const std::vector<std::uint32_t> kept = skipping->readPixels();
      const std::vector<std::uint32_t> drawn = fresh->readPixels();
      EXPECT_EQ(kept.size(), drawn.size());
      if (kept.size() != drawn.size()) break;
      std::size_t differing = 0;
      for (std::size_t p = 0; p < kept.size(); ++p) differing += kept[p] != drawn[p] ? 1 : 0;
      EXPECT_EQ(differing, 0u) << "pixels differ: " << what << ", frame " << i;
    }
    return skipping->getSkippedFrames() - skipped_before;
  }

  std::unique_ptr<engine::SdlRenderer> skipping;
  std::unique_ptr<engine::SdlRenderer> fresh;
};

TEST_F(UnchangedFrameTest, SkippedFramesLookLikeFreshOnesOnTheMenuAndOnBoards) {
  auto* director = engine::Director::getInstance();
  ASSERT_TRUE(SceneManager::main_menu_scene());
  frames_match(90, "menu arriving");
  const std::uint64_t unvisited_before = director->getUnvisitedFrames();
  EXPECT_GT(frames_match(30, "menu at rest"), 0) << "a still menu is drawn every frame";
  EXPECT_GT(director->getUnvisitedFrames(), unvisited_before) << "a still menu is visited";

  // Freeplay: the board at rest, then a swap with whatever cascade follows.
  ASSERT_TRUE(SceneManager::level_scene(7));
  frames_match(60, "freeplay arriving");
  EXPECT_GT(frames_match(30, "freeplay at rest"), 0) << "a still board is drawn every frame";
  Level* level = SceneManager::get_running_level();
  ASSERT_NE(level, nullptr);
  auto& dispatcher = *engine::Director::getInstance()->getEventDispatcher();
  const engine::Vec2 from = test_support::cell_centre(*level, 0, 0);
  const engine::Vec2 to = test_support::cell_centre(*level, 0, 1);
  dispatcher.dispatchTouch(engine::TouchPhase::Began, from);
  dispatcher.dispatchTouch(engine::TouchPhase::Moved, to);
  dispatcher.dispatchTouch(engine::TouchPhase::Ended, to);
  EXPECT_LT(frames_match(40, "freeplay swap"), 40);

  // Standard: the timer runs down, so frames keep changing, but only the bar is drawn again.
  ASSERT_TRUE(SceneManager::level_scene(1));
  frames_match(60, "standard arriving");
  const long long partial_before = skipping->getPartialFrames();
  const long long pixels_before = skipping->getPartialPixels();
  EXPECT_LT(frames_match(60, "standard with its timer"), 60);
  const long long partial = skipping->getPartialFrames() - partial_before;
  EXPECT_GT(partial, 0) << "the running timer redraws the whole frame";
  if (partial > 0) {
    // The bar is a strip of the header: well under a tenth of the picture per frame.
    EXPECT_LT((skipping->getPartialPixels() - pixels_before) / partial, 432 * 768 / 10);
  }
  // Every change along the way announced itself: no visit made only to check found one.
  EXPECT_EQ(director->getLateChanges(), 0u);
}

}  // namespace
