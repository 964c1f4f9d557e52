/*
 * Feeds touch phases and back keys straight into the dispatcher and checks which listeners hear
 * them and in what order. A Began is offered from the front-most listener backwards; one that
 * returns true claims the touch and gets its later phases, and if it also swallows, those behind
 * are not asked. Listeners tied to a node depend on that node being visible and in the running
 * scene, so the fixture gets a scene running first. Callbacks append to a shared log that the
 * tests compare as a whole.
 */
#include "engine/input/event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/input/event_listener.h"

namespace {

using namespace engine;

class EventDispatcherTest : public ::testing::Test {
 protected:
  // runWithScene takes effect at the next frame, so one frame is needed here; without it the nodes
  // under root would not be in a running scene and would hear nothing.
  void SetUp() override {
    root = Scene::create();
    director->runWithScene(root);
    director->mainLoop(1.0f / 60);
  }
  void TearDown() override { Director::destroyInstance(); }

  // A listener on `node` that logs every phase under `name`.
  EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim,
                                     bool swallow) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // claim is the return value that decides whether later phases arrive; swallowing has an effect
    // only along with a claim. The name is captured by value because the callback outlives this
    // call.
    l->onTouchBegan = [this, name, claim](Touch*, Event*) {
      log.push_back(name + " began");
      return claim;
    };
    l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
    l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
    l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    // Returned so that a test can replace single callbacks after registration.
    return l;
  }
  Node* child(Node* parent, int z) {
    Node* n = Node::create();
    parent->addChild(n, z);
    return n;
  }
  // One complete touch, which leaves nothing in progress for the next dispatch to cancel.
  void tap() {
    dispatcher->dispatchTouch(TouchPhase::Began, {10, 10});
    dispatcher->dispatchTouch(TouchPhase::Moved, {12, 10});
    dispatcher->dispatchTouch(TouchPhase::Ended, {12, 10});
  }

  Director* director = Director::getInstance();
  EventDispatcher* dispatcher = director->getEventDispatcher();
  Scene* root = nullptr;
  std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, FrontMostSwallowingClaimerKeepsTheTouch) {
  listen(child(root, 0), "back", true, true);
  listen(child(root, 1), "front", true, true);
  tap();
  // The higher z is in front and is asked first; its swallowed claim means that back does not even
  // see the Began.
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "front moved", "front ended"}));
}

TEST_F(EventDispatcherTest, ClaimWithoutSwallowLetsTheTouchThroughAndBothHearTheRest) {
  listen(child(root, 0), "back", true, true);
  listen(child(root, 1), "front", true, false);
  tap();
  // Each phase goes to all claimers, front to back, before the next phase is sent.
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began", "front moved", "back moved",
                                           "front ended", "back ended"}));
}

TEST_F(EventDispatcherTest, ListenerThatDeclinesHearsNothingMore) {
  listen(child(root, 0), "back", true, false);
  // This listener is set to swallow but returns false, so the touch still passes to the one
  // behind.
  listen(child(root, 1), "front", false, true);
  tap();
  EXPECT_EQ(log,
            (std::vector<std::string>{"front began", "back began", "back moved", "back ended"}));
}

TEST_F(EventDispatcherTest, OrderFollowsDrawingOrder) {
  // Drawn: negative-z child, the parent, later arrivals of equal z, higher z.
  Node* parent = child(root, 0);
  // Everyone declines, so a single Began visits all the listeners and the log shows the full
  // order.
  listen(parent, "parent", false, false);
  listen(child(parent, -1), "under", false, false);
  listen(child(parent, 0), "first", false, false);
  listen(child(parent, 0), "second", false, false);
  Node* top = child(root, 0);  // arrives after parent: in front of all of it
  listen(top, "top", false, false);
  dispatcher->dispatchTouch(TouchPhase::Began, {0, 0});
  // The exact reverse of the drawing order: what is drawn last is asked first. second was added
  // after first at equal z, so it lies in front.
  EXPECT_EQ(log, (std::vector<std::string>{"top began", "second began", "first began",
                                           "parent began", "under began"}));

  // Hidden branches and nodes outside the running scene hear nothing.
  log.clear();
  // Hiding the parent silences its three children too, though their own visible flags are still
  // set. Nobody claimed the earlier Began, so the next one has nothing to cancel.
  parent->setVisible(false);
  // This one would claim and swallow, but its node has no parent and so is not in the running
  // scene.
  listen(Node::create(), "detached", true, true);
  dispatcher->dispatchTouch(TouchPhase::Began, {0, 0});
  EXPECT_EQ(log, std::vector<std::string>{"top began"});
}

TEST_F(EventDispatcherTest, AScreenMayRemoveItselfFromItsOwnHandler) {
  Node* screen = child(root, 0);
  auto* l = listen(screen, "screen", true, true);
  // Removes the listener's own node while its touch is being dispatched; the dispatcher must get
  // through the rest of that dispatch.
  l->onTouchEnded = [&](Touch*, Event*) {
    log.push_back("screen ended");
    screen->removeFromParent();
  };
  // Lies behind the screen, so the first tap, swallowed in front of it, must not reach it.
  listen(child(root, -1), "below", true, false);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"screen began", "screen moved", "screen ended"}));
  // A frame drains the release pool, so the second tap is sent when the removed screen has been
  // let go.
  director->mainLoop(1.0f / 60);
  log.clear();
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"below began", "below moved", "below ended"}));
}

TEST_F(EventDispatcherTest, TouchPointsAndANewTouchCancellingTheOld) {
  Vec2 start, previous, now;
  auto* l = listen(child(root, 0), "a", true, true);
  // Replaces the logging callback, so moves leave no entries in the log below.
  l->onTouchMoved = [&](Touch* t, Event*) {
    start = t->getStartLocation();
    previous = t->getPreviousLocation();
    now = t->getLocation();
  };
  dispatcher->dispatchTouch(TouchPhase::Began, {1, 2});
  dispatcher->dispatchTouch(TouchPhase::Moved, {3, 4});
  dispatcher->dispatchTouch(TouchPhase::Moved, {5, 6});
  EXPECT_EQ(start, Vec2(1, 2));
  // The start point stays at the Began, while the previous point follows each move: after {3, 4}
  // and {5, 6} it is {3, 4}.
  EXPECT_EQ(previous, Vec2(3, 4));
  EXPECT_EQ(now, Vec2(5, 6));
  // Only one touch is tracked at a time. The old one was never ended, so its claimer is told of
  // the cancellation before the new Began is offered.
  dispatcher->dispatchTouch(TouchPhase::Began, {7, 8});
  EXPECT_EQ(log, (std::vector<std::string>{"a began", "a cancelled", "a began"}));
  // Moves and ends without a touch in progress are ignored.
  dispatcher->dispatchTouch(TouchPhase::Ended, {7, 8});
  // The Ended above closed the touch; this drops its log entry so that only the stray events are
  // tested.
  log.clear();
  dispatcher->dispatchTouch(TouchPhase::Ended, {7, 8});
  dispatcher->dispatchTouch(TouchPhase::Moved, {7, 8});
  EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, TouchesAreBlockedWhileATransitionRuns) {
  listen(child(root, 0), "old", true, true);
  dispatcher->dispatchTouch(TouchPhase::Began, {0, 0});
  Scene* next = Scene::create();
  // Registered before its scene runs; it starts to hear touches once next is the running scene and
  // the transition is over.
  listen(child(next, 0), "new", true, true);
  director->replaceScene(TransitionSlideInB::create(0.1f, next));
  // This frame starts the transition and cancels the touch that old still holds.
  director->mainLoop(1.0f / 60);
  dispatcher->dispatchTouch(TouchPhase::Ended, {0, 0});  // the held touch is cancelled
  tap();
  // One cancellation and nothing else: neither the late Ended nor the tap reaches the old or the
  // new scene.
  EXPECT_EQ(log, (std::vector<std::string>{"old began", "old cancelled"}));
  // 0.1 s is 6 frames; one more lets the transition finish.
  for (int i = 0; i < 7; ++i) director->mainLoop(1.0f / 60);
  log.clear();
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"new began", "new moved", "new ended"}));
}

TEST_F(EventDispatcherTest, BackKeyReachesKeyListenersOfTheRunningSceneOnly) {
  std::vector<std::string> keys;
  auto keyListener = [&](Node* node, const std::string& name) {
    auto* l = EventListenerKeyboard::create();
    // Stores the name by value, since it is a parameter of the helper, and keys by reference,
    // since that lives as long as the test.
    l->onKeyReleased = [&keys, name](KeyCode key, Event*) {
      if (key == KeyCode::Back) keys.push_back(name);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);
  };
  keyListener(child(root, 0), "menu");
  Scene* pushed = Scene::create();
  keyListener(child(pushed, 0), "store");
  dispatcher->dispatchBackKey();
  director->pushScene(pushed);
  director->mainLoop(1.0f / 60);
  dispatcher->dispatchBackKey();
  // The first press comes before the push and reaches menu. After it menu is still on the stack
  // but covered, so only store hears the second.
  EXPECT_EQ(keys, (std::vector<std::string>{"menu", "store"}));
}

TEST_F(EventDispatcherTest, FixedPriorityListenersHearBeforeOrAfterTheSceneGraph) {
  // These listeners belong to no node, so their place is set by the number alone. They decline the
  // touch so that it travels on to the next.
  auto fixed = [&](int priority, const std::string& name) {
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this, name](Touch*, Event*) {
      log.push_back(name);
      return false;
    };
    dispatcher->addEventListenerWithFixedPriority(l, priority);
    return l;
  };
  // Registered first on purpose: its priority above 0, not its age, puts it behind the node
  // listeners, while a negative one comes before them.
  fixed(5, "after");
  auto* before = fixed(-5, "before");
  listen(child(root, 0), "node", false, false);
  dispatcher->dispatchTouch(TouchPhase::Began, {0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"before", "node began", "after"}));
  dispatcher->removeEventListener(before);
  log.clear();
  dispatcher->dispatchTouch(TouchPhase::Began, {0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"node began", "after"}));
}

}  // namespace
