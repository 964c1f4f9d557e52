/*
 * Runs engine actions on a node with hand-chosen time steps and compares the node's values with
 * numbers worked out beforehand. The fixture supplies a fresh node for each test and advances time
 * by calling the Director's action manager directly, so nothing depends on a real clock. A typical
 * test starts actions, steps part of the way, reads the node, then steps to the end and checks
 * that no action is left running. A node has to be resumed before its actions advance. The easing
 * curves are checked apart from this, by calling them with a time fraction and no node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/core/node.h"
#include "engine/core/progress_target.h"
#include "engine/director/director.h"

namespace {

using namespace engine;

// A node that shows a percentage, standing in for the progress bar.
class Gauge : public Node, public ProgressTarget {
 public:
  // The new gauge belongs to the autorelease pool, so a caller that needs it beyond the next drain
  // must retain it.
  static Gauge* create() {
    auto* g = new Gauge();
    g->autorelease();
    return g;
  }
  void setPercentage(float p) override { percentage = p; }
  float getPercentage() const override { return percentage; }
  // Starts away from zero, so a progress action that ignored the current value and began at 0
  // would be noticed.
  float percentage = 20;
};

class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node = Gauge::create();
    // Balanced by the release in TearDown. Without it the node would die when a test drains the
    // pool, as the one that calls mainLoop does.
    node->retain();
    node->resume();  // a detached node is paused; these tests step it directly
    node->setPosition(10, 10);
  }
  void TearDown() override { node->release(); }
  // Makes separate updates of dt each, not one long one: step(0.2f, 2) is two frames of 0.2 s. The
  // difference matters wherever time left over from a frame is carried on.
  void step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->getActionManager()->update(dt);
  }
  Gauge* node = nullptr;
};

// Each row's action lasts one second, so the two half-second steps land on its midpoint and its
// end.
TEST_F(ActionTest, EveryActionAtStartMidpointAndEnd) {
  // prepare sets a starting value other than the common reset, make builds the action when its
  // row's turn comes, and read picks the one value that the three numbers describe.
  struct Case {
    std::string name;
    std::function<void(Node*)> prepare;
    std::function<Action*()> make;
    std::function<float(Gauge*)> read;
    float start, mid, end;
  };
  auto x = [](Gauge* n) { return n->getPositionX(); };
  auto y = [](Gauge* n) { return n->getPositionY(); };
  auto none = [](Node*) {};
  // Midpoints follow from the start values: ScaleBy 3 on a scale of 2 heads for 6 and passes 4,
  // and RotateTo 270 goes backwards to -90 through -45. Opacity is a whole number, so half of 255
  // is expected as 128 for both fades.
  const std::vector<Case> cases = {
      {"MoveBy", none,
       [] {
         return MoveBy::create(1, {100, -50});
       },
       x, 10, 60, 110},
      {"MoveTo", none,
       [] {
         return MoveTo::create(1, {110, 10});
       },
       x, 10, 60, 110},
      {"JumpBy height", none,
       [] {
         // Halfway through its single jump the node is at the top, 10 + 40 = 50, and it lands at
         // 10 again because the move has no height of its own.
         return JumpBy::create(1, {100, 0}, 40, 1);
       },
       y, 10, 50, 10},
      {"JumpTo distance", none,
       [] {
         return JumpTo::create(1, {110, 30}, 40, 1);
       },
       x, 10, 60, 110},
      {"ScaleTo", none, [] { return ScaleTo::create(1, 3); },
       [](Gauge* n) { return n->getScaleY(); }, 1, 2, 3},
      {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 3); },
       [](Gauge* n) { return n->getScaleX(); }, 2, 4, 6},
      {"RotateTo takes the short way", none, [] { return RotateTo::create(1, 270); },
       [](Gauge* n) { return n->getRotation(); }, 0, -45, -90},
      {"RotateBy", none, [] { return RotateBy::create(1, 270); },
       [](Gauge* n) { return n->getRotation(); }, 0, 135, 270},
      {"FadeTo", none, [] { return FadeTo::create(1, 55); },
       [](Gauge* n) { return float(n->getOpacity()); }, 255, 155, 55},
      {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); },
       [](Gauge* n) { return float(n->getOpacity()); }, 0, 128, 255},
      {"FadeOut", none, [] { return FadeOut::create(1); },
       [](Gauge* n) { return float(n->getOpacity()); }, 255, 128, 0},
      {"TintTo", none, [] { return TintTo::create(1, 55, 255, 0); },
       [](Gauge* n) { return float(n->getColor().r); }, 255, 155, 55},
      {"ProgressTo", none, [] { return ProgressTo::create(1, 80); },
       [](Gauge* n) { return n->percentage; }, 20, 50, 80},
      {"DelayTime changes nothing", none, [] { return DelayTime::create(1); }, x, 10, 10, 10},
      {"eased move keeps its ends", none,
       [] {
         // Rate 2 squares the time: 0.5 becomes 0.25, so x is 10 + 25 = 35 at half time.
         return EaseIn::create(MoveBy::create(1, {100, 0}), 2);
       },
       x, 10, 35, 110},
      {"bounce ends on target", none,
       [] {
         // The bounce curve is 0.765625 at half time, which puts x at 10 + 76.5625.
         return EaseBounceOut::create(MoveTo::create(1, {110, 10}));
       },
       x, 10, 86.5625f, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one node, so every property a row may change is put back before prepare runs.
    node->stopAllActions();
    node->setPosition(10, 10);
    node->setScale(1);
    node->setRotation(0);
    node->setOpacity(255);
    node->setColor(Color3B::WHITE);
    node->percentage = 20;
    c.prepare(node);
    node->runAction(c.make());
    // A step of no length starts the action without advancing it, so the start value can be read.
    step(0);
    EXPECT_FLOAT_EQ(c.read(node), c.start);
    step(0.5f);
    EXPECT_NEAR(c.read(node), c.mid, 1e-3f);
    step(0.5f);
    EXPECT_FLOAT_EQ(c.read(node), c.end);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  }
}

TEST(EaseTest, CurvesAtTheirEndsAndMidpoints) {
  struct Case {
    const char* name;
    ActionEase* ease;
    float quarter, half;
  };
  // Each ease gets its own inner action. What that action does is irrelevant here, as only the
  // curve's value is read.
  auto inner = [] { return MoveBy::create(1, {1, 0}); };
  // The values can be worked out by hand: exponential in is 2^(10(t - 1)), so half time gives 2^-5
  // = 0.03125, and rate 3 gives 0.25^3 = 0.015625. Elastic and back curves may leave the range 0
  // to 1, as -0.015625 and 1.0876975 show.
  const Case cases[] = {
      {"exponential in", EaseExponentialIn::create(inner()), 0.0055243f, 0.03125f},
      {"exponential out", EaseExponentialOut::create(inner()), 0.8232233f, 0.96875f},
      {"exponential in-out", EaseExponentialInOut::create(inner()), 0.015625f, 0.5f},
      {"sine in", EaseSineIn::create(inner()), 0.0761205f, 0.2928932f},
      {"sine out", EaseSineOut::create(inner()), 0.3826834f, 0.7071068f},
      {"elastic in", EaseElasticIn::create(inner()), -0.0055243f, -0.015625f},
      {"elastic out", EaseElasticOut::create(inner()), 0.9116117f, 1.015625f},
      {"elastic out, slow period", EaseElasticOut::create(inner(), 0.6f), 1.1530931f, 0.984375f},
      {"bounce out", EaseBounceOut::create(inner()), 0.4726563f, 0.765625f},
      {"back out", EaseBackOut::create(inner()), 0.8174097f, 1.0876975f},
      {"ease in, rate 3", EaseIn::create(inner(), 3), 0.015625f, 0.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.ease->ease(0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(c.ease->ease(0.5f), c.half, 1e-5f);
    // The plain exponential formula gives about 0.00098 at time 0, far outside this tolerance, so
    // the ends have to be met exactly and not just approached.
    EXPECT_NEAR(c.ease->ease(0), 0, 1e-6f);
    EXPECT_NEAR(c.ease->ease(1), 1, 1e-6f);
    // A clone eases the same way.
    ActionEase* copy = c.ease->clone();
    // The rows with a period of 0.6 or a rate of 3 would differ here if a clone lost its
    // parameters.
    EXPECT_FLOAT_EQ(copy->ease(0.25f), c.ease->ease(0.25f));
  }
}

// Twelve frames of 1/60 s make 0.2 s, but their float sum need not equal 0.2f. The action must
// still end on the twelfth frame, neither one later nor one earlier.
TEST_F(ActionTest, ShortMoveSteppedAtSixtyHertzEndsExactlyOnItsFrame) {
  for (float distance : {100.0f, 0.1f, 333.3f}) {
    node->setPosition(7.3f, -2.1f);
    // The target is one float addition, and the comparison below is exact. Rounding errors
    // gathered over twelve small moves must therefore not remain in the final position.
    Vec2 target = Vec2(7.3f, -2.1f) + Vec2(distance, distance / 3);
    node->runAction(MoveBy::create(0.2f, {distance, distance / 3}));
    step(1.0f / 60, 11);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1.0f / 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), target);
  }
  node->setPosition(1.1f, 2.2f);
  node->runAction(MoveTo::create(0.2f, {0.3f, 0.7f}));
  step(1.0f / 60, 12);
  EXPECT_EQ(node->getPosition(), Vec2(0.3f, 0.7f));
}

// Relative actions must each add their own share to the node's current value. If one wrote its own
// start plus progress instead, it would wipe out what the others had done.
TEST_F(ActionTest, ActionsOnOneNodeAddUp) {
  node->setPosition(0, 0);
  node->runAction(MoveBy::create(1, {100, 0}));
  node->runAction(MoveBy::create(0.5f, {0, 40}));
  node->runAction(MoveBy::create(1, {50, 0}));
  node->runAction(RotateBy::create(1, 30));
  node->runAction(RotateBy::create(1, 60));
  step(0.25f);
  // After a quarter second the long moves have given 25 and 12.5, and the half-second move is
  // halfway to 40.
  EXPECT_NEAR(node->getPositionX(), 37.5f, 1e-4f);
  EXPECT_NEAR(node->getPositionY(), 20, 1e-4f);
  step(0.25f, 3);
  EXPECT_NEAR(node->getPositionX(), 150, 1e-4f);
  EXPECT_NEAR(node->getPositionY(), 40, 1e-4f);
  EXPECT_NEAR(node->getRotation(), 90, 1e-4f);

  // A move made by game code during an action is kept too.
  node->runAction(MoveBy::create(1, {10, 0}));
  step(0.5f);
  node->moveRight(1000);
  step(0.5f);
  // 150 from before, 10 from the action and 1000 from the direct move.
  EXPECT_NEAR(node->getPositionX(), 1160, 1e-3f);
}

TEST_F(ActionTest, SequenceCarriesTheRestOfAFrameIntoTheNextPart) {
  int calls = 0;
  node->setPosition(0, 0);
  node->runAction(Sequence::create(MoveBy::create(0.25f, {100, 0}), MoveBy::create(0.25f, {0, 100}),
                                   CallFunc::create([&] { ++calls; })));
  step(0.2f);
  EXPECT_NEAR(node->getPositionX(), 80, 1e-3f);
  EXPECT_FLOAT_EQ(node->getPositionY(), 0);
  step(0.2f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  // At 0.4 s the first move ended 0.15 s ago, and 0.15 of 0.25 s is 60 percent of the second.
  // Without the carried time y would still be 0.
  EXPECT_NEAR(node->getPositionY(), 60, 1e-3f);
  EXPECT_EQ(calls, 0);
  step(0.2f);
  EXPECT_FLOAT_EQ(node->getPositionY(), 100);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  // One long frame runs the whole chain, each part once.
  std::vector<int> order;
  node->runAction(
      Sequence::create(CallFunc::create([&] { order.push_back(1); }), DelayTime::create(0.1f),
                       CallFunc::create([&] { order.push_back(2); }), DelayTime::create(0.1f),
                       CallFunc::create([&] { order.push_back(3); })));
  // A callback at the head of a chain needs no time to pass, while the delay behind it holds back
  // the rest.
  step(0);
  EXPECT_EQ(order, std::vector<int>{1});
  step(5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ActionTest, SpawnRunsPartsTogetherAndFinishesEachOnce) {
  int calls = 0;
  node->setPosition(0, 0);
  node->runAction(Spawn::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(1, {0, 100}),
                                CallFunc::create([&] { ++calls; })));
  step(0.25f);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
  EXPECT_NEAR(node->getPositionY(), 25, 1e-3f);
  // The callback has no duration, so it runs on the first step. The count must still be 1 at the
  // end, though the spawn goes on for another 0.75 s.
  EXPECT_EQ(calls, 1);
  step(0.25f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  step(0.25f, 2);
  // The shorter move finished at 0.5 s and must add nothing more while the longer one runs on.
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  EXPECT_FLOAT_EQ(node->getPositionY(), 100);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatFinishesEveryRoundAFramePasses) {
  node->setPosition(0, 0);
  node->runAction(Repeat::create(MoveBy::create(0.3f, {10, 0}), 3));
  step(0.2f, 2);  // 0.4 s: one round and a third
  EXPECT_NEAR(node->getPositionX(), 13.333f, 1e-3f);
  // One second has now passed, more than the 0.9 s of three rounds, and the surplus must not begin
  // a fourth.
  step(0.2f, 3);
  EXPECT_FLOAT_EQ(node->getPositionX(), 30);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  int calls = 0;
  node->runAction(Repeat::create(
      Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 5));
  // A single frame passes the round ends at 0.1, 0.2 and 0.3 s, and each of them must make its
  // call.
  step(0.35f);
  EXPECT_EQ(calls, 3);
  // Ten more rounds would fit into this second, but only the two that are left may run.
  step(1);
  EXPECT_EQ(calls, 5);
}

// A round ends at 0.125 s, inside the third frame, which reaches 0.15 s. The remaining 0.025 s has
// to count towards the next round.
TEST_F(ActionTest, RepeatForeverCarriesLeftoverTimeSoRoundsDoNotDrift) {
  int calls = 0;
  node->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.125f), CallFunc::create([&] { ++calls; }))));
  step(0.05f, 20);  // one second: eight rounds, not the six that rounding up each round gives
  EXPECT_EQ(calls, 8);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, CloneIsAFreshCopyThatRunsOnItsOwn) {
  // The RefPtr keeps the template alive by itself, since it is never run and so no node holds it.
  RefPtr<Sequence> tpl(Sequence::create(MoveBy::create(0.5f, {10, 0}), ScaleTo::create(0.5f, 2)));
  Node* other = Node::create();
  other->resume();
  node->setPosition(0, 0);
  node->runAction(tpl->clone());
  other->runAction(tpl->clone());
  step(1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  EXPECT_FLOAT_EQ(other->getPositionX(), 10);
  EXPECT_FLOAT_EQ(other->getScale(), 2);
  // Running the clones must leave the template without a target and with its full length of 0.5 +
  // 0.5 s.
  EXPECT_EQ(tpl->getTarget(), nullptr);
  EXPECT_FLOAT_EQ(tpl->getDuration(), 1);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
  Action* a = MoveBy::create(1, {1, 0});
  a->setTag(3);
  Action* b = MoveBy::create(1, {1, 0});
  b->setTag(3);
  Action* c = FadeOut::create(1);
  c->setTag(4);
  node->runAction(a);
  node->runAction(b);
  node->runAction(c);
  EXPECT_EQ(node->getActionByTag(4), c);
  // Two actions carry tag 3 and this stops one of them; the call for all of them below takes the
  // other.
  node->stopActionByTag(3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  node->stopAllActionsByTag(3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  node->stopAction(c);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(node->getActionByTag(4), nullptr);
  step(1);  // stopped actions are gone from the manager as well
  EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfAndStopsFromInsideAChainAreSafe) {
  int deaths = 0;
  // Counts its own destruction, so the test can tell when the node is really gone and not merely
  // detached.
  struct Mortal : Node {
    int* deaths;
    explicit Mortal(int* d) : deaths(d) {}
    ~Mortal() override { ++*deaths; }
  };
  auto* mortal = new Mortal(&deaths);
  mortal->autorelease();
  node->addChild(mortal);
  mortal->resume();
  bool after = false;
  mortal->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                     CallFunc::create([&] { after = true; })));
  Director::getInstance()->mainLoop(0);  // drains the pool: only the parent holds it now
  // The delay ends halfway through this frame. The 0.1 s left over would reach the callback if
  // removing the node did not end the chain.
  step(0.2f);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(node->getChildrenCount(), 0u);
  EXPECT_FALSE(after);  // the chain ended with its node

  int calls = 0;
  // The first callback stops the very sequence that is running it, so the second must not be
  // called. The endless move started next is stopped as well, leaving nothing running.
  node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                   CallFunc::create([&] { ++calls; })));
  node->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
  step(0.1f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AnActionStartedDuringAFrameStartsSteppingNextFrame) {
  node->setPosition(0, 0);
  node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                     node->runAction(MoveBy::create(1, {60, 0}));
                                   })));
  step(0.5f);
  // The sequence has finished, so the one action counted is the move its callback started. That
  // move takes no part of the current frame, and the next half second brings it to 30 of 60.
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  EXPECT_FLOAT_EQ(node->getPositionX(), 0);
  step(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

TEST_F(ActionTest, ActionsWaitWhileTheirNodeIsPaused) {
  node->setPosition(0, 0);
  node->runAction(MoveBy::create(1, {100, 0}));
  node->pause();
  step(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 0);
  node->resume();
  step(0.5f);
  // Time spent paused is not made up afterwards: a full second has been stepped, but just half of
  // it counts.
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

// The layout code staggers its entrances with these: nothing moves before the delay, then the
// actions run one after the other.
TEST_F(ActionTest, DelayedActionsWaitThenRunInOrder) {
  node->setPosition(0, 0);
  std::vector<std::string> log;
  node->runDelayedAction(0.25f, CallFunc::create([&] { log.push_back("single"); }));
  // The move occupies 0.5 s to 1 s, and the callback waits for its end. The single action started
  // above keeps its own delay, so the two do not hold each other up.
  node->runDelayedActions(0.5f, {MoveBy::create(0.5f, {100, 0}),
                                 CallFunc::create([&] { log.push_back("after move"); })});
  step(0.2f);
  EXPECT_TRUE(log.empty());
  step(0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"single"});
  step(0.45f);  // 0.75 s in: a quarter second into the move
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
  EXPECT_EQ(log.size(), 1u);
  // Reaches 1 s, where the move ends and the callback follows in the same frame.
  step(0.25f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  EXPECT_EQ(log, (std::vector<std::string>{"single", "after move"}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
