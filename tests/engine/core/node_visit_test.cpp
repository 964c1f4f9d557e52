#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/render/null_renderer.h"

namespace {

using namespace engine;

struct Drawn {
  std::string name;
  Vec2 origin;  // where the node's (0, 0) lands in the world
};

// Logs every draw call with where the node is drawn.
class Recorder : public Node {
 public:
  static Recorder* create(std::vector<Drawn>* log, std::string name) {
    auto* r = new Recorder(log, std::move(name));
    r->autorelease();
    return r;
  }
  void draw(Renderer&, const AffineTransform& toWorld) override {
    log_->push_back({name_, toWorld.apply(Vec2(0, 0))});
  }

 private:
  Recorder(std::vector<Drawn>* log, std::string name) : log_(log), name_(std::move(name)) {}
  std::vector<Drawn>* log_;
  std::string name_;
};

std::vector<std::string> names(const std::vector<Drawn>& log) {
  std::vector<std::string> out;
  for (const Drawn& d : log) out.push_back(d.name);
  return out;
}

TEST(NodeVisitTest, DrawsNegativeZChildrenThenItselfThenTheRestAndSkipsHiddenBranches) {
  std::vector<Drawn> log;
  NullRenderer renderer;
  RefPtr<Recorder> root(Recorder::create(&log, "root"));
  root->setPosition(100, 200);
  Recorder* behind = Recorder::create(&log, "behind");
  Recorder* front = Recorder::create(&log, "front");
  Recorder* laterFront = Recorder::create(&log, "later front");
  Recorder* hidden = Recorder::create(&log, "hidden");
  root->addChild(front, 1);
  root->addChild(behind, -1);
  root->addChild(laterFront, 1);
  root->addChild(hidden, 0);
  hidden->addChild(Recorder::create(&log, "child of hidden"));
  hidden->setVisible(false);
  front->setPosition(5, 6);
  front->setScale(2);
  front->addChild(Recorder::create(&log, "grandchild"));
  front->getChildren()[0]->setPosition(10, 10);

  root->visit(renderer, AffineTransform::IDENTITY);
  EXPECT_EQ(names(log),
            (std::vector<std::string>{"behind", "root", "front", "grandchild", "later front"}));
  EXPECT_EQ(log[1].origin, Vec2(100, 200));
  EXPECT_EQ(log[2].origin, Vec2(105, 206));
  EXPECT_EQ(log[3].origin, Vec2(125, 226));  // scaled by its parent
}

TEST(NodeVisitTest, DirectorDrawsTheRunningSceneOnlyWithARenderer) {
  std::vector<Drawn> log;
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  scene->addChild(Recorder::create(&log, "block"));
  director->runWithScene(scene);
  director->mainLoop(1.0f / 60);
  EXPECT_TRUE(log.empty());  // headless: nothing to draw into
  NullRenderer renderer;
  director->setRenderer(&renderer);
  director->mainLoop(1.0f / 60);
  EXPECT_EQ(names(log), std::vector<std::string>{"block"});

  // A slide transition draws both scenes, the new one coming up from below the window.
  log.clear();
  Scene* next = Scene::create();
  next->addChild(Recorder::create(&log, "next"));
  director->replaceScene(TransitionSlideInB::create(1, next));
  director->mainLoop(0.5f);
  ASSERT_EQ(names(log), (std::vector<std::string>{"block", "next"}));
  EXPECT_LT(log[1].origin.y, 0);
  EXPECT_GT(log[1].origin.y, -768);
  director->setRenderer(nullptr);
  Director::destroyInstance();
}

TEST(NodeVisitTest, FlipShowsTheOldSceneInItsFirstHalfAndTheNewOneInItsSecond) {
  std::vector<Drawn> log;
  NullRenderer renderer;
  Director* director = Director::getInstance();
  director->setRenderer(&renderer);
  Scene* old = Scene::create();
  old->addChild(Recorder::create(&log, "old"));
  director->runWithScene(old);
  director->mainLoop(0);
  Scene* next = Scene::create();
  next->addChild(Recorder::create(&log, "new"));
  director->pushScene(TransitionFlipY::create(1, next));
  log.clear();
  director->mainLoop(0.25f);
  EXPECT_EQ(names(log), std::vector<std::string>{"old"});
  log.clear();
  director->mainLoop(0.5f);
  EXPECT_EQ(names(log), std::vector<std::string>{"new"});
  director->setRenderer(nullptr);
  Director::destroyInstance();
}

}  // namespace
