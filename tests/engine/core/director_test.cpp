/*
 * Steps the director in fixed 1/60 s frames and checks what each frame changes: the scene stack,
 * the running scene, actions, schedules and transitions. Stack calls take effect on the stack at
 * once, but the running scene follows in a later mainLoop call, so the tests run frames between a
 * call and its check. Scenes write their life-cycle calls to one shared log, which tests clear
 * just before the step whose order they compare. The director is a singleton and is destroyed
 * after each test so that no state carries over.
 */
#include "engine/director/director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/director/scheduler.h"
#include "engine/director/transition_scene.h"
#include "engine/platform/clock.h"
#include "logged_node.h"

namespace {

using namespace engine;

constexpr float FRAME = 1.0f / 60;

using LoggedScene = Logged<Scene>;

// GoogleTest builds a new fixture for each test, so getInstance runs again after the last
// TearDown. TearDown also comes before the members are destroyed, so log is still alive for any
// life-cycle call made while the director goes away.
class DirectorTest : public ::testing::Test {
 protected:
  void TearDown() override { Director::destroyInstance(); }
  // Advances game time by n / 60 seconds; 30 frames are half a second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) director->mainLoop(FRAME);
  }
  // The scene is autoreleased, so hand it to the director or hold a reference before the next
  // frame drains the release pool.
  Scene* scene(const std::string& name) { return LoggedScene::create(&log, name); }
  Director* director = Director::getInstance();
  std::vector<std::string> log;
};

TEST_F(DirectorTest, WindowSizeDefaultsToPortraitAndScenesCoverIt) {
  EXPECT_EQ(director->getWinSize(), Size(432, 768));
  EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);
  director->setWindowSize({1080, 1920});
  EXPECT_EQ(director->getVisibleSize(), Size(1080, 1920));
  // Scene and layer are created after the resize, so they pick up the new size rather than the 432
  // x 768 default.
  EXPECT_EQ(Scene::create()->getContentSize(), Size(1080, 1920));
  EXPECT_EQ(Layer::create()->getBoundingBox(), Rect(0, 0, 1080, 1920));
}

TEST_F(DirectorTest, StackChangesAtOnceRunningSceneAtTheNextFrame) {
  Scene* a = scene("a");
  director->runWithScene(a);
  // runWithScene only queues the scene; nothing has entered until a frame runs.
  EXPECT_EQ(director->getRunningScene(), nullptr);
  frames(1);
  EXPECT_EQ(director->getRunningScene(), a);
  Scene* b = scene("b");
  director->replaceScene(b);
  // Replacing swaps the top entry, so the stack stays at one while the old scene is still the
  // running one.
  EXPECT_EQ(director->getSceneStackSize(), 1u);
  EXPECT_EQ(director->getRunningScene(), a);
  frames(1);
  EXPECT_EQ(director->getRunningScene(), b);
  // The old scene is exited and cleaned up before the new one enters, so the two are never both
  // active in a plain switch.
  EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a finished", "a exit", "a cleanup",
                                           "b enter", "b finished"}));
}

TEST_F(DirectorTest, ReplaceThenPushInOneFrameShowsThePushedSceneOverTheReplacedOne) {
  director->runWithScene(scene("menu"));
  frames(1);
  Scene* level = scene("level");
  Scene* tutorial = scene("tutorial");
  // Both calls land before a frame: the stack goes from menu to level, then to level with tutorial
  // on top. Only the final top enters.
  director->replaceScene(level);
  director->pushScene(tutorial);
  log.clear();
  frames(1);
  EXPECT_EQ(director->getRunningScene(), tutorial);
  EXPECT_EQ(director->getSceneStackSize(), 2u);
  // The replaced scene is gone for good; the one under the pushed scene has not run yet.
  EXPECT_EQ(log, (std::vector<std::string>{"menu exit", "menu cleanup", "tutorial enter",
                                           "tutorial finished"}));
  log.clear();
  // Popping takes tutorial off the stack for good, hence its cleanup, and level now enters for the
  // first time.
  director->popScene();
  frames(1);
  EXPECT_EQ(director->getRunningScene(), level);
  EXPECT_EQ(log, (std::vector<std::string>{"tutorial exit", "tutorial cleanup", "level enter",
                                           "level finished"}));
}

TEST_F(DirectorTest, ActionsAndSchedulesPauseUnderAPushedSceneAndResumeAfterThePop) {
  Scene* a = scene("a");
  Node* mover = Node::create();
  a->addChild(mover);
  int ticks = 0;
  // With no interval given, the callback runs once per frame, so ticks counts the frames in which
  // the node was running.
  mover->schedule([&](float) { ++ticks; }, "tick");
  mover->runAction(MoveBy::create(1, {60, 0}));
  director->runWithScene(a);
  frames(30);
  EXPECT_EQ(ticks, 30);
  // 30 frames are 0.5 s of a 1 s move over 60 units, so x is 30; the tolerance absorbs the
  // rounding of summed float steps.
  EXPECT_NEAR(mover->getPositionX(), 30, 1e-3f);

  // A covered scene exits without cleanup. That keeps the schedule and the half-done move, which
  // are only paused.
  director->pushScene(scene("b"));
  frames(30);
  EXPECT_EQ(ticks, 30);
  EXPECT_NEAR(mover->getPositionX(), 30, 1e-3f);
  EXPECT_FALSE(mover->isRunning());

  director->popScene();
  frames(30);
  EXPECT_EQ(ticks, 60);
  // The second 30 frames complete the move from where it stopped, giving 30 + 30 = 60.
  EXPECT_FLOAT_EQ(mover->getPositionX(), 60);
}

TEST_F(DirectorTest, ActionsOfANodeBuiltBeforeItEntersWaitForTheEntry) {
  Node* n = Node::create();
  RefPtr<Node> keep(n);  // frames drain the release pool before it has a parent
  n->runAction(MoveBy::create(0.5f, {30, 0}));
  // A node outside a running scene is paused. Had the move run, these 10 frames would have carried
  // it 10 units.
  frames(10);
  EXPECT_FLOAT_EQ(n->getPositionX(), 0);
  Scene* a = scene("a");
  a->addChild(n);
  director->runWithScene(a);
  frames(30);
  EXPECT_FLOAT_EQ(n->getPositionX(), 30);
}

TEST_F(DirectorTest, StoppedAnimationRunsNothingUntilStarted) {
  Scene* a = scene("a");
  Node* n = Node::create();
  a->addChild(n);
  n->runAction(MoveBy::create(1, {60, 0}));
  director->runWithScene(a);
  // One frame moves the node 60 / 60 = 1 unit, the value it must still have after the stop.
  frames(1);
  director->stopAnimation();
  director->replaceScene(scene("b"));
  // While stopped, mainLoop neither counts frames nor applies the queued replacement, which stays
  // pending until startAnimation.
  frames(30);
  EXPECT_EQ(director->getRunningScene(), a);
  EXPECT_EQ(director->getTotalFrames(), 1u);
  EXPECT_NEAR(n->getPositionX(), 1, 1e-3f);
  director->startAnimation();
  frames(1);
  EXPECT_NE(director->getRunningScene(), a);
}

TEST_F(DirectorTest, MainLoopAdvancesAPinnedClockByGameTime) {
  Clock::pin(1'000'000'000'000LL);
  frames(60);
  // 60 steps of 1/60 s add one second, or 1e9 ns; the 1000 ns margin covers float rounding.
  EXPECT_NEAR(static_cast<double>(Clock::nowNanoseconds() - 1'000'000'000'000LL), 1e9, 1e3);
  // The pin is set through static calls and would otherwise reach later tests. The EXPECT above
  // does not return on failure, so this line still runs.
  Clock::unpin();
}

TEST_F(DirectorTest, SlideTransitionRunsItsDurationThenShowsTheNewScene) {
  Scene* a = scene("a");
  director->runWithScene(a);
  frames(1);
  Scene* b = scene("b");
  director->replaceScene(TransitionSlideInB::create(0.5f, b));
  log.clear();
  frames(1);
  EXPECT_TRUE(director->isInTransition());
  EXPECT_EQ(log, std::vector<std::string>{"b enter"});  // the old scene still shows
  // 0.5 s is 30 frames, counting the one in which b entered. The transition is still running after
  // those and ends on the 31st.
  frames(29);
  EXPECT_TRUE(director->isInTransition());
  frames(1);
  EXPECT_EQ(director->getRunningScene(), b);
  EXPECT_FALSE(director->isInTransition());
  // b only hears "finished" once the old scene has exited and been cleaned up.
  EXPECT_EQ(log, (std::vector<std::string>{"b enter", "a exit", "a cleanup", "b finished"}));
  EXPECT_EQ(director->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, PushedFlipTransitionKeepsTheCoveredSceneForThePop) {
  Scene* a = scene("a");
  director->runWithScene(a);
  frames(1);
  Scene* store = scene("store");
  director->pushScene(TransitionFlipY::create(0.25f, store));
  // 0.25 s is 15 frames, so 20 are enough to complete the flip and leave store itself running.
  frames(20);
  EXPECT_EQ(director->getRunningScene(), store);
  EXPECT_EQ(director->getSceneStackSize(), 2u);
  director->popScene();
  log.clear();
  frames(1);
  EXPECT_EQ(director->getRunningScene(), a);
  // a was covered, not removed, so it can enter again; store leaves the stack and is cleaned up.
  EXPECT_EQ(log,
            (std::vector<std::string>{"store exit", "store cleanup", "a enter", "a finished"}));
}

TEST_F(DirectorTest, StackChangeDuringATransitionFinishesItFirst) {
  director->runWithScene(scene("a"));
  frames(1);
  director->replaceScene(TransitionSlideInB::create(1, scene("b")));
  // Five of about 60 frames, so the slide is far from done when the next replacement arrives.
  frames(5);
  director->replaceScene(scene("c"));
  // Clearing after replaceScene shows that the early finish happens inside the next frame, not in
  // the call itself. b still gets its full "finished", exit and cleanup sequence before c enters.
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a exit", "a cleanup", "b finished", "b exit",
                                           "b cleanup", "c enter", "c finished"}));
}

TEST_F(DirectorTest, PopToRootAndEnd) {
  Scene* root = scene("root");
  director->runWithScene(root);
  director->pushScene(scene("b"));
  director->pushScene(scene("c"));
  frames(1);
  log.clear();
  director->popToRootScene();
  frames(1);
  EXPECT_EQ(director->getRunningScene(), root);
  // b was pushed and covered before a frame ran, so it never entered and leaves no trace in the
  // log.
  EXPECT_EQ(log, (std::vector<std::string>{"c exit", "c cleanup", "root enter", "root finished"}));
  log.clear();
  // The end is also deferred: the next frame exits and cleans up the root and leaves no running
  // scene.
  director->end();
  frames(1);
  EXPECT_EQ(director->getRunningScene(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"root exit", "root cleanup"}));
}

TEST_F(DirectorTest, SchedulerIntervalsDelaysRepeatsAndPriorities) {
  Scene* a = scene("a");
  director->runWithScene(a);
  Node* n = Node::create();
  a->addChild(n);
  // The callbacks below hold references to these locals, so no frame may run once the test body
  // has returned.
  int every = 0, once = 0, thrice = 0;
  float lastDt = 0;
  // In 1 s a 0.5 s interval fires twice, and dt is the time since its last call, not the length of
  // one frame.
  n->schedule([&](float dt) { ++every, lastDt = dt; }, 0.5f, "half");
  n->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
  // The 2 counts repeats after the first call, so the callback runs 1 + 2 = 3 times.
  n->schedule([&](float) { ++thrice; }, 0.1f, 2, 0, "thrice");
  frames(60);
  EXPECT_EQ(every, 2);
  EXPECT_NEAR(lastDt, 0.5f, 1e-4f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(thrice, 3);
  EXPECT_FALSE(n->isScheduled("once"));
  EXPECT_TRUE(n->isScheduled("half"));

  // A callback may unschedule itself; rescheduling a key changes its timing.
  int selfStop = 0;
  n->schedule([&](float) { ++selfStop, n->unschedule("self"); }, "self");
  n->schedule([&](float) { ++every; }, 0.25f, "half");
  frames(30);
  EXPECT_EQ(selfStop, 1);
  // 30 frames are 0.5 s, so the new 0.25 s interval adds two calls to the earlier two.
  EXPECT_EQ(every, 4);

  // Updates run lowest priority first, then in order of scheduling.
  struct Updater : Node {
    std::vector<int>* order;
    int id;
    Updater(std::vector<int>* o, int i) : order(o), id(i) {}
    void update(float) override { order->push_back(id); }
  };
  std::vector<int> order;
  // Scheduled as 1, 2, 3, but 2 has priority -5 and goes first; 1 and 3 tie at 0 and keep their
  // order.
  for (auto [id, priority] : {std::pair{1, 0}, {2, -5}, {3, 0}}) {
    auto* u = new Updater(&order, id);
    u->autorelease();
    a->addChild(u);
    u->scheduleUpdate(priority);
  }
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
  n->removeFromParent();  // clean-up drops its schedules
  frames(30);
  EXPECT_EQ(every, 4);
}

TEST_F(DirectorTest, CallbacksWithoutANodeAlwaysRun) {
  int calls = 0;
  // The null target means there is no node whose pausing could hold the callback back, so it runs
  // here with no scene at all.
  director->getScheduler()->schedule([&](float) { ++calls; }, nullptr, 0, Scheduler::REPEAT_FOREVER,
                                     0, "global");
  frames(3);
  EXPECT_EQ(calls, 3);
  // An entry is found by key and target together, so the null target has to be passed again.
  director->getScheduler()->unschedule("global", nullptr);
  frames(3);
  EXPECT_EQ(calls, 3);
}

}  // namespace
