// The measuring and placing operations every screen is laid out with. They keep no state: each
// reads the node's position, anchor, content size and bounding box through the overridable
// getters (so widgets with their own geometry take part) and writes scale or position.
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/core/node.h"

namespace engine {

// ---------------------------------------------------------------- measuring

float Node::width() const { return getBoundingBox().size.width; }
float Node::height() const { return getBoundingBox().size.height; }
Size Node::size() const { return getBoundingBox().size; }
// The original sizes read the content size, while width(), height() and size() read the bounding
// box. The scaling methods divide by the original ones, so calling them twice with the same target
// sets the same scale instead of compounding it.
float Node::originalWidth() const { return getContentSize().width; }
float Node::originalHeight() const { return getContentSize().height; }
Size Node::originalSize() const { return getContentSize(); }

// ---------------------------------------------------------------- scaling

void Node::scaleByWidth(float width) { setScale(width / originalWidth()); }

// The target is the other node's bounding box width, not its content width, so scaling that shows
// in its box counts.
void Node::scaleByWidth(const Node* other) { scaleByWidth(other->width()); }

// Width decides the uniform scale unless the height limit is broken, in which case the limit
// decides alone. Content 200 x 100 with width 400 and maxHeight 150 starts at s = 2, would be 200
// high, and so drops to s = 1.5, leaving it 300 wide.
void Node::scaleByWidth(float width, float maxHeight) {
  float s = width / originalWidth();
  if (originalHeight() * s > maxHeight) s = maxHeight / originalHeight();
  setScale(s);
}

void Node::scaleByWidth(const Node* other, float maxHeight) {
  scaleByWidth(other->width(), maxHeight);
}

void Node::scaleByHeight(float height) { setScale(height / originalHeight()); }

void Node::scaleByHeight(const Node* other) { scaleByHeight(other->height()); }

// The mirror of the capped scaleByWidth: content 200 x 100 with height 100 and maxWidth 150 starts
// at s = 1 and drops to 0.75, so the height ends at 75. Both content measures act as divisors here
// and must not be zero.
void Node::scaleByHeight(float height, float maxWidth) {
  float s = height / originalHeight();
  if (originalWidth() * s > maxWidth) s = maxWidth / originalWidth();
  setScale(s);
}

void Node::scaleByHeight(const Node* other, float maxWidth) {
  scaleByHeight(other->height(), maxWidth);
}

// Each axis gets its own factor, so proportions are not kept: content 200 x 100 fitted to 100 x
// 100 gets 0.5 and 1.
void Node::scaleLoose(float width, float height) {
  // Written only on change, so a widget whose setters rebuild it is not rebuilt for nothing.
  float sx = width / originalWidth();
  float sy = height / originalHeight();
  if (sx != getScaleX()) setScaleX(sx);
  if (sy != getScaleY()) setScaleY(sy);
}

void Node::scaleLoose(const Size& size) { scaleLoose(size.width, size.height); }

void Node::scaleLoose(const Node* other) { scaleLoose(other->width(), other->height()); }

// ---------------------------------------------------------------- anchors, offsets, edges

float Node::leftAnchorModifier() const { return getAnchorPoint().x; }
// The share of the width lying right of the anchor. Left and right shares add up to 1, as do
// bottom and top.
float Node::rightAnchorModifier() const { return 1 - getAnchorPoint().x; }
float Node::bottomAnchorModifier() const { return getAnchorPoint().y; }
float Node::topAnchorModifier() const { return 1 - getAnchorPoint().y; }

// Distances from the anchor to each side, taken from the bounding box and so in step with the
// scale: anchor x 0.25 and width 80 give 20 to the left and 60 to the right.
float Node::leftAnchorOffset() const { return leftAnchorModifier() * width(); }
float Node::rightAnchorOffset() const { return rightAnchorModifier() * width(); }
float Node::topAnchorOffset() const { return topAnchorModifier() * height(); }
float Node::bottomAnchorOffset() const { return bottomAnchorModifier() * height(); }

// The position is where the anchor sits, so an edge is the position less or plus its offset. Y
// grows upwards, which is why the top edge adds and the bottom edge subtracts.
float Node::leftEdge() const { return getPositionX() - leftAnchorOffset(); }
float Node::rightEdge() const { return getPositionX() + rightAnchorOffset(); }
float Node::topEdge() const { return getPositionY() + topAnchorOffset(); }
float Node::bottomEdge() const { return getPositionY() - bottomAnchorOffset(); }

Vec2 Node::leftTop() const { return {leftEdge(), topEdge()}; }
// Middles are averaged from two edges rather than read from the position, which matches them only
// when the anchor is 0.5 on that axis.
Vec2 Node::centerTop() const { return {(leftEdge() + rightEdge()) * 0.5f, topEdge()}; }
Vec2 Node::rightTop() const { return {rightEdge(), topEdge()}; }
Vec2 Node::leftCenter() const { return {leftEdge(), (topEdge() + bottomEdge()) * 0.5f}; }
Vec2 Node::rightCenter() const { return {rightEdge(), (topEdge() + bottomEdge()) * 0.5f}; }
Vec2 Node::leftBottom() const { return {leftEdge(), bottomEdge()}; }
Vec2 Node::centerBottom() const { return {(leftEdge() + rightEdge()) * 0.5f, bottomEdge()}; }
Vec2 Node::rightBottom() const { return {rightEdge(), bottomEdge()}; }

Vec2 Node::center() const {
  return {(leftEdge() + rightEdge()) * 0.5f, (topEdge() + bottomEdge()) * 0.5f};
}

// ---------------------------------------------------------------- placing

void Node::positionLeftOf(const Vec2& p, float gap) {
  // The right edge ends gap units left of p.x: with width 40, anchor x 0.5, p.x 100 and gap 10, x
  // becomes 70 and the right edge 90. The y is copied as it is, so p.y meets the anchor and not
  // necessarily the node's middle.
  setPosition(Vec2(p.x - rightAnchorOffset() - gap, p.y));
}

void Node::positionRightOf(const Vec2& p, float gap) {
  setPosition(Vec2(p.x + leftAnchorOffset() + gap, p.y));
}

void Node::positionBelow(const Vec2& p, float gap) {
  // Here x is the copied axis, and the top edge ends gap units under p.y. A negative gap makes the
  // two overlap.
  setPosition(Vec2(p.x, p.y - topAnchorOffset() - gap));
}

void Node::positionAbove(const Vec2& p, float gap) {
  setPosition(Vec2(p.x, p.y + bottomAnchorOffset() + gap));
}

void Node::positionLeftOf(const Node* other, float gap) {
  // The other node's edges are used as plain numbers with no conversion between spaces, so the
  // result lines up only if both nodes' positions are measured in the same parent space.
  positionLeftOf(other->leftCenter(), gap);
}

void Node::positionRightOf(const Node* other, float gap) {
  positionRightOf(other->rightCenter(), gap);
}

void Node::positionBelow(const Node* other, float gap) {
  positionBelow(other->centerBottom(), gap);
}

void Node::positionAbove(const Node* other, float gap) { positionAbove(other->centerTop(), gap); }

// The overloads taking a single coordinate write just that axis and leave the other untouched,
// unlike those taking a point or a node.
void Node::positionLeftOf(float x, float gap) { setPositionX(x - rightAnchorOffset() - gap); }

void Node::positionRightOf(float x, float gap) { setPositionX(x + leftAnchorOffset() + gap); }

void Node::positionBelow(float y, float gap) { setPositionY(y - topAnchorOffset() - gap); }

void Node::positionAbove(float y, float gap) { setPositionY(y + bottomAnchorOffset() + gap); }

// ---------------------------------------------------------------- moving and centring

void Node::moveLeft(float d) { setPositionX(getPositionX() - d); }
void Node::moveRight(float d) { setPositionX(getPositionX() + d); }
void Node::moveUp(float d) { setPositionY(getPositionY() + d); }
void Node::moveDown(float d) { setPositionY(getPositionY() - d); }

void Node::positionAt(const Vec2& p) {
  // The factors are formed in double and stored as float before the multiplication; layouts
  // computed this way land on the same float as they always have.
  const Vec2& anchor = getAnchorPoint();
  float fx = static_cast<float>(0.5 - static_cast<double>(anchor.x));
  float fy = static_cast<float>(0.5 - static_cast<double>(anchor.y));
  setPosition(Vec2(p.x + fx * width(), p.y + fy * height()));
}

void Node::setPosition(const Node* other) {
  const Vec2& anchor = getAnchorPoint();
  const Vec2& otherAnchor = other->getAnchorPoint();
  const Vec2& otherPosition = other->getPosition();
  float x = otherPosition.x + (0.5f - otherAnchor.x) * other->width() + (0.5f - anchor.x) * width();
  float y =
      otherPosition.y + (0.5f - otherAnchor.y) * other->height() + (0.5f - anchor.y) * height();
  setPositionX(x);
  setPositionY(y);
}

void Node::swapPosition(Node* other) {
  // Copied by value before the first write, since setPosition replaces this node's position and
  // the old one is still needed for the other node.
  Vec2 mine = getPosition();
  setPosition(static_cast<const Node*>(other));
  other->setPosition(mine);
}

void Node::swapPosition(Node* other, double duration) {
  Vec2 mine = getPosition();
  // Both end points are read before either action is started. They are the raw positions, with no
  // correction for anchor or size.
  Vec2 theirs = other->getPosition();
  float d = static_cast<float>(duration);
  runAction(MoveTo::create(d, theirs));
  other->runAction(MoveTo::create(d, mine));
}

// ---------------------------------------------------------------- delayed actions

void Node::runDelayedAction(float delay, FiniteTimeAction* action) {
  // The call returns at once; the wait and then the action are played by one sequence running on
  // this node.
  runAction(Sequence::create(DelayTime::create(delay), action));
}

void Node::runDelayedActions(float delay, const std::vector<FiniteTimeAction*>& actions) {
  // The inner sequence packs the list into a single action, so the delay is waited once, before
  // the first entry, and the entries then follow one another instead of running together.
  runAction(Sequence::create(DelayTime::create(delay), Sequence::create(actions)));
}

}  // namespace engine
