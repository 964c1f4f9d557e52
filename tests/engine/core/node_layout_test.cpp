/*
 * Checks the node helpers that scale, place and measure a node by its bounding box, which is the
 * content size times the scale. The anchor is a fraction of that box and marks the point that sits
 * at the node's position, so the left edge is x minus anchor x times the width, and y grows
 * upwards. Nodes are autoreleased and used through raw pointers, which works as long as no frame
 * drains the pool; the test that runs frames holds references first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/node.h"
#include "engine/director/director.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

Node* makeNode(Size size, Vec2 anchor, Vec2 position = {}) {
  Node* n = Node::create();
  n->setContentSize(size);
  n->setAnchorPoint(anchor);
  n->setPosition(position);
  return n;
}

TEST(NodeLayoutTest, PositionLeftOfAnAxisPutsTheRightEdgeAGapAway) {
  struct Case {
    Vec2 anchor;
    float expectedX;
  };
  // The right edge must land at 200 - 10 = 190, and x is 190 minus the part of the 100 wide box
  // right of the anchor: 100, 50 or 0.
  for (const Case& c : {Case{{0, 0}, 90}, Case{{0.5f, 0.5f}, 140}, Case{{1, 0}, 190}}) {
    Node* n = makeNode({100, 40}, c.anchor, {7, 33});
    n->positionLeftOf(200.0f, 10);
    EXPECT_FLOAT_EQ(n->getPositionX(), c.expectedX);
    EXPECT_FLOAT_EQ(n->rightEdge(), 190);
    EXPECT_FLOAT_EQ(n->getPositionY(), 33);  // the other axis is untouched
  }
}

TEST(NodeLayoutTest, ScalingHonoursTheCapOnTheOtherAxis) {
  Node* n = makeNode({50, 20}, {0.5f, 0.5f}, {3, 4});
  n->scaleByWidth(100, 30);  // 100 / 50 = 2 would make it 40 high; the cap 30 / 20 wins
  // Both axes get the same factor, so the node keeps its proportions even when the cap decides.
  EXPECT_FLOAT_EQ(n->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(n->getScaleY(), 1.5f);
  n->scaleByWidth(100, 50);  // cap not reached
  // The factor comes from the content size, not from the current 1.5 scale: 100 / 50 = 2, which is
  // 40 high and under the cap of 50.
  EXPECT_FLOAT_EQ(n->getScale(), 2);
  n->scaleByHeight(40, 60);  // 40 / 20 = 2 gives width 100 > 60: 60 / 50
  EXPECT_FLOAT_EQ(n->getScale(), 1.2f);
  n->scaleByHeight(10);
  EXPECT_FLOAT_EQ(n->getScale(), 0.5f);
  EXPECT_EQ(n->getPosition(), Vec2(3, 4));

  Node* ref = makeNode({30, 10}, {0, 0});
  ref->setScale(2);  // bounding box 60 x 20
  // A reference node counts with its scaled size, so the factor is 60 / 50 = 1.2, not 30 / 50.
  n->scaleByWidth(ref);
  EXPECT_FLOAT_EQ(n->width(), 60);
  n->scaleByHeight(ref, 25);  // 20 / 20 = 1 gives width 50 > 25
  EXPECT_FLOAT_EQ(n->getScale(), 0.5f);
  EXPECT_FLOAT_EQ(n->originalWidth(), 50);  // content size stays unscaled
}

// Counts scale writes: scaleLoose must not write a scale that is already there.
class ScaleCounter : public Node {
 public:
  static ScaleCounter* create() {
    auto* n = new ScaleCounter();
    n->autorelease();
    return n;
  }
  // Counts through the virtual setters, so it sees scale writes made inside the base class as
  // well.
  void setScaleX(float s) override {
    ++writes;
    Node::setScaleX(s);
  }
  void setScaleY(float s) override {
    ++writes;
    Node::setScaleY(s);
  }
  int writes = 0;
};

TEST(NodeLayoutTest, ScaleLooseWritesOnlyChangedAxes) {
  ScaleCounter* n = ScaleCounter::create();
  n->setContentSize({50, 20});
  // The axes are scaled independently, without keeping proportions: 100 / 50 = 2 and 10 / 20 =
  // 0.5, one write each.
  n->scaleLoose(100, 10);
  EXPECT_FLOAT_EQ(n->getScaleX(), 2);
  EXPECT_FLOAT_EQ(n->getScaleY(), 0.5f);
  EXPECT_EQ(n->writes, 2);
  n->scaleLoose(Size(100, 10));
  EXPECT_EQ(n->writes, 2);
  // x already has its scale of 2; only y changes, from 0.5 to 1, so a single write is added.
  n->scaleLoose(100, 20);
  EXPECT_EQ(n->writes, 3);
}

TEST(NodeLayoutTest, EdgesOffsetsAndReferencePoints) {
  Node* n = makeNode({100, 40}, {0.25f, 0.75f}, {100, 200});
  n->setScale(2);  // bounding box 200 x 80
  // The modifiers are the fractions of the box on each side of the anchor, so left and right, like
  // bottom and top, add up to 1.
  EXPECT_FLOAT_EQ(n->leftAnchorModifier(), 0.25f);
  EXPECT_FLOAT_EQ(n->rightAnchorModifier(), 0.75f);
  EXPECT_FLOAT_EQ(n->bottomAnchorModifier(), 0.75f);
  EXPECT_FLOAT_EQ(n->topAnchorModifier(), 0.25f);
  // Offsets are those fractions times the scaled size: 0.25 x 200 = 50 to the left and 0.75 x 80 =
  // 60 below.
  EXPECT_FLOAT_EQ(n->leftAnchorOffset(), 50);
  EXPECT_FLOAT_EQ(n->rightAnchorOffset(), 150);
  EXPECT_FLOAT_EQ(n->topAnchorOffset(), 20);
  EXPECT_FLOAT_EQ(n->bottomAnchorOffset(), 60);
  // Edges are the position minus or plus the offsets: 100 - 50 = 50 on the left, 200 + 20 = 220 at
  // the top.
  EXPECT_FLOAT_EQ(n->leftEdge(), 50);
  EXPECT_FLOAT_EQ(n->rightEdge(), 250);
  EXPECT_FLOAT_EQ(n->topEdge(), 220);
  EXPECT_FLOAT_EQ(n->bottomEdge(), 140);
  EXPECT_EQ(n->leftTop(), Vec2(50, 220));
  EXPECT_EQ(n->centerTop(), Vec2(150, 220));
  EXPECT_EQ(n->rightTop(), Vec2(250, 220));
  EXPECT_EQ(n->leftCenter(), Vec2(50, 180));
  EXPECT_EQ(n->rightCenter(), Vec2(250, 180));
  EXPECT_EQ(n->leftBottom(), Vec2(50, 140));
  EXPECT_EQ(n->centerBottom(), Vec2(150, 140));
  EXPECT_EQ(n->rightBottom(), Vec2(250, 140));
  // The middle of the box, (50 + 250) / 2 and (140 + 220) / 2, which differs from the position
  // unless the anchor is central.
  EXPECT_EQ(n->center(), Vec2(150, 180));
  EXPECT_EQ(n->size(), Size(200, 80));
  EXPECT_EQ(n->originalSize(), Size(100, 40));
}

// A node that answers with its own reference points, as a screen layer does.
class Framed : public Node {
 public:
  static Framed* create() {
    auto* n = new Framed();
    n->autorelease();
    return n;
  }
  // Values that could not follow from the node's own size and position, so a result built on them
  // proves that the override was called.
  Vec2 leftCenter() const override { return {-1000, 11}; }
  Vec2 rightCenter() const override { return {1000, 12}; }
  Vec2 centerTop() const override { return {13, 1000}; }
  Vec2 centerBottom() const override { return {14, -1000}; }
};

TEST(NodeLayoutTest, PlacingNextToPointsAndNodes) {
  Node* n = makeNode({20, 10}, {0.5f, 0.5f});
  // Half the node is 10 x 5, so x is 100 - 5 - 10 = 85, and y is taken over from the point.
  n->positionLeftOf(Vec2(100, 50), 5);
  EXPECT_EQ(n->getPosition(), Vec2(85, 50));
  n->positionRightOf(Vec2(100, 50), 5);
  EXPECT_EQ(n->getPosition(), Vec2(115, 50));
  n->positionBelow(Vec2(100, 50), 5);
  EXPECT_EQ(n->getPosition(), Vec2(100, 40));
  n->positionAbove(Vec2(100, 50), 5);
  EXPECT_EQ(n->getPosition(), Vec2(100, 60));

  // Next to a node: through the other node's overridable reference points.
  Framed* frame = Framed::create();
  n->positionLeftOf(frame, 0);
  // The frame's point less half the width: -1000 - 10 = -1010, with y from that same point.
  EXPECT_EQ(n->getPosition(), Vec2(-1010, 11));
  n->positionRightOf(frame, 0);
  EXPECT_EQ(n->getPosition(), Vec2(1010, 12));
  n->positionBelow(frame, 0);
  EXPECT_EQ(n->getPosition(), Vec2(14, -1005));
  n->positionAbove(frame, 0);
  EXPECT_EQ(n->getPosition(), Vec2(13, 1005));

  // On one axis only.
  n->setPosition(1, 2);
  // The float overloads set one coordinate each: x = 10 + 1 + 10 = 21, then y = 20 + 1 + 5 = 26.
  n->positionRightOf(10.0f, 1);
  n->positionAbove(20.0f, 1);
  EXPECT_EQ(n->getPosition(), Vec2(21, 26));
  n->positionBelow(20.0f, 1);
  EXPECT_EQ(n->getPosition(), Vec2(21, 14));

  n->moveLeft(1);
  n->moveUp(2);
  n->moveRight(4);
  n->moveDown(8);
  // Moves are relative and add up: x is 21 - 1 + 4 = 24 and y is 14 + 2 - 8 = 8.
  EXPECT_EQ(n->getPosition(), Vec2(24, 8));
}

TEST(NodeLayoutTest, CentringOnAPointAndOnAnotherNode) {
  Node* n = makeNode({30, 10}, {0.5f, 0.5f}, {9, 9});
  n->positionAt({100, 200});
  EXPECT_EQ(n->center(), Vec2(100, 200));

  Node* other = makeNode({80, 40}, {0.5f, 0.5f}, {300, 400});
  // Given a node instead of coordinates, setPosition aims at that node's centre.
  n->setPosition(other);
  EXPECT_EQ(n->center(), other->center());

  // Other anchors take the documented offset of (0.5 - anchor) x size, added.
  Node* corner = makeNode({30, 10}, {0, 1});
  corner->positionAt({100, 200});
  // The offset is (0.5 - 0) x 30 = 15 and (0.5 - 1) x 10 = -5, added to the point.
  EXPECT_EQ(corner->getPosition(), Vec2(115, 195));
  Node* cornerOther = makeNode({80, 40}, {1, 0}, {300, 400});
  corner->setPosition(cornerOther);
  // The other node's centre is (300 - 40, 400 + 20), as its anchor is at the bottom right; then
  // corner's own offset of 15 and -5 is added.
  EXPECT_EQ(corner->getPosition(), Vec2(300 - 40 + 15, 400 + 20 - 5));
}

TEST(NodeLayoutTest, SwapPositionAtOnceAndOverTime) {
  Node* a = makeNode({10, 10}, {0.5f, 0.5f}, {10, 20});
  Node* b = makeNode({10, 10}, {0.5f, 0.5f}, {30, 40});
  a->swapPosition(b);
  EXPECT_EQ(a->getPosition(), Vec2(30, 40));
  EXPECT_EQ(b->getPosition(), Vec2(10, 20));

  engine::RefPtr<Node> keepA(a), keepB(b);  // the frames below drain the release pool
  a->resume();                              // detached nodes are paused; let their actions run
  b->resume();
  // With a duration, each node gets one action that moves it to where the other stands now; 0.5 s
  // is the 30 frames run below.
  a->swapPosition(b, 0.5);
  EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
  auto* director = engine::Director::getInstance();
  for (int i = 0; i < 30; ++i) director->mainLoop(1.0f / 60);
  EXPECT_EQ(a->getPosition(), Vec2(10, 20));
  EXPECT_EQ(b->getPosition(), Vec2(30, 40));
  // A finished action is removed, so the count falls back to zero.
  EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST(NodeLayoutTest, ChildrenHelpersAddInListOrder) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  parent->reserveSpaceForChildren(3);
  parent->addChildren({a, b});
  // c arrives last but has z -2, so sorting puts it first; a and b have equal z and keep their
  // order of arrival.
  parent->quickAddChild(c, -2);
  EXPECT_EQ(parent->getChildrenCount(), 3u);
  EXPECT_LT(a->getOrderOfArrival(), b->getOrderOfArrival());
  EXPECT_LT(b->getOrderOfArrival(), c->getOrderOfArrival());
  EXPECT_EQ(c->getParent(), parent);
  parent->sortAllChildren();
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{c, a, b}));
}

}  // namespace
