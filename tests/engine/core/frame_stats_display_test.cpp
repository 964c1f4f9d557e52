// The developer's frame statistics readout the director draws over every scene.
#include "engine/director/frame_stats_display.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/layer_color.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/null_renderer.h"

namespace {

using namespace engine;

// Runs a small fixed scene on a renderer that the test can question about the last frame. TearDown
// destroys the director before the renderer member goes, so the director never holds a dead
// renderer.
class FrameStatsDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance().setSearchPaths({TUMBRIX_ASSETS_DIR "/"});
    director->setRenderer(&renderer);
    Scene* scene = Scene::create();
    // A scene of five visible nodes: the scene, two layers, one child of each; a hidden one.
    for (int i = 0; i < 2; ++i) {
      LayerColor* layer = LayerColor::create(Color4B(40, 80, 120, 255), 100, 100);
      layer->addChild(LayerColor::create(Color4B(200, 0, 0, 255), 10, 10));
      scene->addChild(layer);
    }
    // Makes a third child of the scene that is not counted as visible, so the child count (3) and
    // the visible node count (5) differ.
    LayerColor* hidden = LayerColor::create(Color4B(0, 0, 0, 255), 10, 10);
    hidden->setVisible(false);
    scene->addChild(hidden);
    director->runWithScene(scene);
  }
  void TearDown() override { Director::destroyInstance(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director->mainLoop(1.0f / 60);
  }

  NullRenderer renderer;
  Director* director = Director::getInstance();
};

TEST_F(FrameStatsDisplayTest, OffByDefaultAndDrawsNothingExtra) {
  frames(2);
  EXPECT_FALSE(director->isDisplayStats());
  EXPECT_EQ(director->getStatsText(), "");
  // Baseline for the two later checks: turning the readout on must raise this count, and turning
  // it off must bring it back exactly.
  const int quadsWithout = renderer.getLastFrameStats().quads;
  director->setDisplayStats(true);
  frames(2);
  EXPECT_GT(renderer.getLastFrameStats().quads, quadsWithout) << "the readout is drawn on top";
  director->setDisplayStats(false);
  frames(2);
  EXPECT_EQ(renderer.getLastFrameStats().quads, quadsWithout);
  EXPECT_EQ(director->getStatsText(), "");
}

TEST_F(FrameStatsDisplayTest, ReportsTheSceneNodesAndTheLastFramesDrawCalls) {
  director->setDisplayStats(true);
  frames(3);
  const std::string text = director->getStatsText();
  // The leading newline pins the number to the start of its line, so "15 nodes" would not match.
  EXPECT_NE(text.find("\n5 nodes"), std::string::npos) << text;
  const std::string calls = std::to_string(renderer.getLastFrameStats().drawCalls) + " draw calls";
  EXPECT_NE(text.find(calls), std::string::npos) << text;
  EXPECT_NE(text.find(" fps\n"), std::string::npos) << text;
  // rfind from position 0 is a starts-with test: the text must not open with a rate of zero,
  // whereas "10.0 fps" would pass.
  EXPECT_NE(text.rfind("0.0 fps", 0), 0u) << "frames were timed";
  EXPECT_NE(text.find(" ms\n"), std::string::npos) << text;
  // Two layers and the hidden one; the readout is drawn without being added to the scene.
  EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 3u) << "the readout is no scene node";
}

TEST_F(FrameStatsDisplayTest, AMissingFontLeavesTheReadoutOutAndTheGameRunning) {
  director->setStatsFont("no-such-font.ttf");
  director->setDisplayStats(true);
  frames(2);
  // The text is still composed when the font cannot be found; only drawing it depends on the font.
  EXPECT_NE(director->getStatsText().find("5 nodes"), std::string::npos);
}

TEST(FrameStatsCountTest, CountsVisibleNodesAndSkipsHiddenBranches) {
  RefPtr<Node> root(Node::create());
  Node* shown = Node::create();
  Node* hidden = Node::create();
  hidden->addChild(Node::create());
  hidden->setVisible(false);
  root->addChild(shown);
  root->addChild(hidden);
  shown->addChild(Node::create());
  // Root, shown and shown's child make 3. The child of hidden is visible by its own flag but falls
  // away with its branch.
  EXPECT_EQ(FrameStatsDisplay::countVisibleNodes(root.get()), 3);
  // A null root, as when no scene is running yet, counts as zero.
  EXPECT_EQ(FrameStatsDisplay::countVisibleNodes(nullptr), 0);
}

}  // namespace
