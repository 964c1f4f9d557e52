#include "engine/core/node.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "logged_node.h"

namespace {

using engine::Color3B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.origin.x, x, 1e-4f);
  EXPECT_NEAR(r.origin.y, y, 1e-4f);
  EXPECT_NEAR(r.size.width, w, 1e-4f);
  EXPECT_NEAR(r.size.height, h, 1e-4f);
}

Node* makeNode(Size size, Vec2 anchor, Vec2 position) {
  Node* n = Node::create();
  n->setContentSize(size);
  n->setAnchorPoint(anchor);
  n->setPosition(position);
  return n;
}

TEST(NodeTransformTest, BoundingBoxFollowsAnchorScaleAndRotation) {
  struct Case {
    const char* what;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
  };
  // A 100 x 50 node placed at (200, 300).
  const Case cases[] = {
      {"anchor at origin", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
      {"centred", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
      {"top right", {1, 1}, 1, 1, 0, {100, 250, 100, 50}},
      {"scaled about the anchor", {0.5f, 0.5f}, 2, 3, 0, {100, 225, 200, 150}},
      {"negative scale mirrors", {0, 0}, -1, 1, 0, {100, 300, 100, 50}},
      {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
      // Clockwise: the right edge swings down below the anchor.
      {"quarter turn about the corner", {0, 0}, 1, 1, 90, {200, 200, 50, 100}},
      {"half turn", {0, 0}, 1, 1, 180, {100, 250, 100, 50}},
      {"eighth turn widens the box",
       {0.5f, 0.5f},
       1,
       1,
       45,
       {200 - 53.033009f, 300 - 53.033009f, 106.066017f, 106.066017f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* n = makeNode({100, 50}, c.anchor, {200, 300});
    n->setScaleX(c.scaleX);
    n->setScaleY(c.scaleY);
    n->setRotation(c.rotation);
    expectRect(n->getBoundingBox(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
               c.expected.size.height);
  }
}

TEST(NodeTransformTest, WorldConversionsGoThroughEveryParentAndBack) {
  Node* root = makeNode({400, 400}, {0, 0}, {10, 20});
  Node* mid = makeNode({100, 100}, {0.5f, 0.5f}, {100, 100});
  mid->setScale(2);
  mid->setRotation(90);
  Node* leaf = makeNode({10, 10}, {0, 0}, {60, 50});
  root->addChild(mid);
  mid->addChild(leaf);

  // mid's point (60, 50) is 10 right of its centre; scaled to 20 and turned clockwise it lands
  // 20 below mid's position, which sits at (110, 120) in the world.
  Vec2 world = leaf->convertToWorldSpace({0, 0});
  EXPECT_NEAR(world.x, 110, 1e-4f);
  EXPECT_NEAR(world.y, 100, 1e-4f);
  Vec2 back = leaf->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, 0, 1e-4f);
  EXPECT_NEAR(back.y, 0, 1e-4f);

  // Moving an ancestor moves the world position: cached transforms must notice.
  root->setPosition(0, 0);
  world = leaf->convertToWorldSpace({0, 0});
  EXPECT_NEAR(world.x, 100, 1e-4f);
  EXPECT_NEAR(world.y, 80, 1e-4f);
}

TEST(NodeTreeTest, ChildrenSortByZOrderThenOrderOfArrival) {
  Node* parent = Node::create();
  std::vector<Node*> kids;
  for (int z : {5, -1, 0, 5, -1, 0}) {
    Node* k = Node::create();
    parent->addChild(k, z);
    kids.push_back(k);
  }
  parent->sortAllChildren();
  const std::vector<Node*> expected = {kids[1], kids[4], kids[2], kids[5], kids[0], kids[3]};
  EXPECT_EQ(parent->getChildren(), expected);

  // Reordering counts as a new arrival: the node goes on top of its new z order.
  parent->reorderChild(kids[2], 5);
  parent->sortAllChildren();
  EXPECT_EQ(parent->getChildren().back(), kids[2]);
  kids[0]->setLocalZOrder(-1);
  parent->sortAllChildren();
  EXPECT_EQ(parent->getChildren()[2], kids[0]);
}

TEST(NodeTreeTest, LookupAndRemovalByTagAndName) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  parent->addChild(a, 0, 7);
  parent->addChild(b, 0, std::string("bee"));
  EXPECT_EQ(parent->getChildByTag(7), a);
  EXPECT_EQ(parent->getChildByName("bee"), b);
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  EXPECT_EQ(a->getParent(), parent);

  // A node has one parent; a second add elsewhere is refused rather than corrupting both lists.
  Node* other = Node::create();
  other->addChild(a);
  EXPECT_EQ(a->getParent(), parent);
  EXPECT_EQ(other->getChildrenCount(), 0u);

  parent->removeChildByTag(7);
  parent->removeChildByName("bee");
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_EQ(a->getParent(), nullptr);
}

TEST(NodeColourTest, OpacityAndColourCascadeOnlyWhenEnabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  child->setOpacity(128);

  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet: only its own value

  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child does not cascade
  child->setCascadeOpacityEnabled(true);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
  parent->setOpacity(0);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
  EXPECT_EQ(child->getOpacity(), 128);  // the own value is kept for when the parent fades in

  parent->setCascadeColorEnabled(true);
  parent->setColor(Color3B(255, 0, 128));
  child->setColor(Color3B(128, 255, 255));
  EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));

  // A child added later picks up the parent's displayed values at once.
  Node* late = Node::create();
  late->setOpacity(255);
  parent->setOpacity(255);
  parent->addChild(late);
  EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 0, 128));
}

using Hooked = Logged<Node>;

TEST(NodeTreeTest, ChildrenAddedToARunningNodeEnterAtOnce) {
  std::vector<std::string> log;
  engine::Scene* scene = engine::Scene::create();
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
  scene->addChild(Hooked::create(&log, "a"));
  scene->quickAddChild(Hooked::create(&log, "b"), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a finished", "b enter", "b finished"}));
  EXPECT_EQ(scene->getChildren()[1]->getLocalZOrder(), 3);
  log.clear();
  scene->removeAllChildren();
  EXPECT_EQ(log, (std::vector<std::string>{"a exit", "a cleanup", "b exit", "b cleanup"}));

  log.clear();
  Node* idle = Node::create();
  idle->quickAddChild(Hooked::create(&log, "c"), 0);
  EXPECT_TRUE(log.empty());  // a node that does not run tells nobody
  scene->onExit();
}

TEST(NodeTreeTest, AChildThatRemovesItselfOnExitIsRemovedOnce) {
  struct SelfRemover : Node {
    int exits = 0;
    void onExit() override {
      Node::onExit();
      ++exits;
      removeFromParent();
    }
  };
  engine::Scene* scene = engine::Scene::create();
  scene->onEnter();
  auto* child = new SelfRemover();
  child->autorelease();
  engine::RefPtr<SelfRemover> keep(child);
  scene->addChild(child);
  scene->addChild(Node::create());
  scene->removeChild(child);
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_GE(child->exits, 1);
  EXPECT_EQ(child->getReferenceCount(), 2u);  // the pool's and ours: the parent let go once
  scene->onExit();
}

}  // namespace
