/*
 * Keeps a tree of reference-counted nodes and walks it to draw. Setters store a value, bump the
 * shared drawing revision and, for geometry, mark the cached local transform stale so that the
 * next read rebuilds it. Displayed opacity and colour work the other way: a change is pushed down
 * to the children at once. Adding a child retains it and, if the parent is running, enters it;
 * removal runs the exit hooks and optional cleanup before the reference is dropped. Actions,
 * schedules and listeners go through the managers of the director.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/director/director.h"
#include "engine/director/scheduler.h"
#include "engine/input/event_dispatcher.h"

namespace engine {

namespace {

// Looked up on each call and dereferenced at once, so the director must have its action manager by
// the time a node needs it.
ActionManager& actionManager() { return *Director::getInstance()->getActionManager(); }
Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }

// Exact sines and cosines for right angles keep rotated boxes free of rounding dust.
void sinCosDegrees(float degrees, float& s, float& c) {
  // fmod keeps the sign of its input: -90 stays -90 and the next line turns it into 270, while 450
  // becomes 90 here.
  double wrapped = std::fmod(static_cast<double>(degrees), 360.0);
  if (wrapped < 0) wrapped += 360.0;
  if (wrapped == 0) {
    s = 0, c = 1;
  } else if (wrapped == 90) {
    s = 1, c = 0;
  } else if (wrapped == 180) {
    s = 0, c = -1;
  } else if (wrapped == 270) {
    s = -1, c = 0;
  } else {
    double r = wrapped * std::numbers::pi / 180.0;
    s = static_cast<float>(std::sin(r));
    c = static_cast<float>(std::cos(r));
  }
}

}  // namespace

Node::Node() = default;

Node* Node::create() {
  auto* node = new Node();
  return autoreleaseIfInitialised(node, node->init());
}

bool Node::init() { return true; }

Node::~Node() {
  // Each manager is asked only if this node has something registered with it, so destroying a
  // plain node does not need the director.
  if (!actions_.empty()) actionManager().removeAllActionsFromTarget(this);
  if (scheduleCount_ > 0) scheduler().unscheduleAllForTarget(this);
  if (listenerCount_ > 0)
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
  for (Node* child : children_) {
    // The link is cleared before the release, because a child that is still held elsewhere would
    // otherwise point to a destroyed parent.
    child->parent_ = nullptr;
    child->release();
  }
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& position) {
  // The revision moves only on a real change, so writing the same position every frame does not
  // cause new scene visits.
  if (!(position_ == position)) touchDrawing();
  position_ = position;
  transformDirty_ = true;
}

// Writes the field directly; an override of setPosition does not see a change made through one
// axis.
void Node::setPositionX(float x) {
  if (position_.x != x) touchDrawing();
  position_.x = x;
  transformDirty_ = true;
}

void Node::setPositionY(float y) {
  if (position_.y != y) touchDrawing();
  position_.y = y;
  transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
  if (!(anchorPoint_ == anchor)) touchDrawing();
  anchorPoint_ = anchor;
  transformDirty_ = true;
}

// The anchor is a fraction of the size: (0.5, 0.5) on 100 x 40 gives (50, 20). It reads the real
// fields, not the virtual getters, so a widget reporting other geometry does not disturb its
// drawing.
Vec2 Node::getAnchorPointInPoints() const {
  return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

// The size affects the transform through the anchor: with any anchor but (0, 0), a new size moves
// the node's origin in its parent.
void Node::setContentSize(const Size& size) {
  if (!(contentSize_ == size)) touchDrawing();
  contentSize_ = size;
  transformDirty_ = true;
}

void Node::setScale(float scale) {
  if (scaleX_ != scale || scaleY_ != scale) touchDrawing();
  scaleX_ = scaleY_ = scale;
  transformDirty_ = true;
}

// Goes through the virtual per-axis setters, so an override of either one takes effect here too.
void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
  if (scaleX_ != scaleX) touchDrawing();
  scaleX_ = scaleX;
  transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
  if (scaleY_ != scaleY) touchDrawing();
  scaleY_ = scaleY;
  transformDirty_ = true;
}

void Node::setRotation(float degrees) {
  if (rotation_ != degrees) touchDrawing();
  rotation_ = degrees;
  transformDirty_ = true;
}

// Rebuilds the cache only when a setter has marked it stale. The result refers to that cache, so a
// later rebuild changes what the caller sees; copy it to keep the old value.
const AffineTransform& Node::getNodeToParentTransform() const {
  if (transformDirty_) {
    float s = 0, c = 1;
    sinCosDegrees(rotation_, s, c);
    // Clockwise rotation in a y-up space, about the anchor point.
    transform_.a = c * scaleX_;
    // At 90 degrees and scale 1, s = 1 and c = 0 give a = 0 and b = -1, so the point (1, 0) turns
    // to (0, -1), which is clockwise with y up.
    transform_.b = -s * scaleX_;
    transform_.c = s * scaleY_;
    transform_.d = c * scaleY_;
    Vec2 anchor = getAnchorPointInPoints();
    // The translation is chosen so that the anchor lands on position_. With size 100 x 40, anchor
    // (0.5, 0.5), scale 2, no rotation and position (200, 100), tx = 200 - 100 = 100 and ty = 100
    // - 40 = 60.
    transform_.tx = position_.x - (transform_.a * anchor.x + transform_.c * anchor.y);
    transform_.ty = position_.y - (transform_.b * anchor.x + transform_.d * anchor.y);
    transformDirty_ = false;
  }
  return transform_;
}

AffineTransform Node::getParentToNodeTransform() const {
  return getNodeToParentTransform().invert();
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Works outwards from this node: concat applies its left side first, so each ancestor must be
  // appended on the right.
  for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
  return t;
}

// If this node has a zero scale, invert falls back to the identity and convertToNodeSpace returns
// the world point as it came.
AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

// With a right-angle rotation the box comes out exact: 100 x 40 turned by 90 degrees measures 40 x
// 100.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(Vec2::ZERO, contentSize_));
}

// ---------------------------------------------------------------- colour and opacity

void Node::setOpacity(std::uint8_t opacity) {
  if (realOpacity_ != opacity) touchDrawing();
  realOpacity_ = opacity;
  // A parent that does not cascade counts as 255, the neutral factor. The parent's displayed value
  // already includes its own ancestors, so one level is enough.
  std::uint8_t parentOpacity =
      (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : std::uint8_t{255};
  updateDisplayedOpacity(parentOpacity);
}

// The product is computed as int, so it cannot overflow a byte, and the division rounds down: 200
// under a parent at 128 gives 25600 / 255 = 100.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
  const auto displayed = static_cast<std::uint8_t>(realOpacity_ * parentOpacity / 255);
  if (displayed != displayedOpacity_) touchDrawing();
  displayedOpacity_ = displayed;
  // Without the cascade the children were computed from 255 and do not depend on this node, so the
  // walk stops here.
  if (cascadeOpacity_) {
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
  }
}

void Node::setColor(const Color3B& color) {
  if (!(realColor_ == color)) touchDrawing();
  realColor_ = color;
  Color3B parentColor =
      (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
  updateDisplayedColor(parentColor);
}

// Same scheme as opacity, per channel: 166 under a parent channel of 128 shows as 83.
void Node::updateDisplayedColor(const Color3B& parentColor) {
  const Color3B displayed(static_cast<std::uint8_t>(realColor_.r * parentColor.r / 255),
                          static_cast<std::uint8_t>(realColor_.g * parentColor.g / 255),
                          static_cast<std::uint8_t>(realColor_.b * parentColor.b / 255));
  if (!(displayed == displayedColor_)) touchDrawing();
  displayedColor_ = displayed;
  if (cascadeColor_) {
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
  }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  touchDrawing();
  if (cascadeOpacity_ == enabled) return;
  cascadeOpacity_ = enabled;
  // Switching the cascade off hands the children 255, which brings them back to their own opacity
  // instead of leaving the last inherited value in place.
  std::uint8_t passed = enabled ? displayedOpacity_ : std::uint8_t{255};
  for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
  touchDrawing();
  if (cascadeColor_ == enabled) return;
  cascadeColor_ = enabled;
  Color3B passed = enabled ? displayedColor_ : Color3B::WHITE;
  for (Node* child : children_) child->updateDisplayedColor(passed);
}

// ---------------------------------------------------------------- children

std::uint64_t Node::nextOrderOfArrival() {
  // One counter serves all nodes, so no two arrivals share a number and sorting siblings never
  // meets a tie.
  static std::uint64_t counter = 0;
  return ++counter;
}

// The child keeps the z order it already has. A null child passes 0 here and is turned away by the
// overload.
void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
  if (!child) return;
  if (child->parent_) return;  // a node has one parent; adding it twice would corrupt both lists
  if (child == this) return;
  insertChild(child, localZOrder);
  // The hooks run after linking, so onEnter can already see the parent. If the parent's enter
  // transition is still going on, the second hook comes later, from the parent's own
  // onEnterTransitionDidFinish.
  if (running_) {
    child->onEnter();
    if (enterTransitionFinished_) child->onEnterTransitionDidFinish();
  }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // Checked here as well as in addChild, so that a child belonging to another parent keeps its old
  // tag.
  if (!child || child->parent_) return;
  child->setTag(tag);
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child || child->parent_) return;
  child->setName(name);
  addChild(child, localZOrder);
}

// Links the child without running hooks, which are left to the caller. The child must be non-null
// and have no parent.
void Node::insertChild(Node* child, int localZOrder) {
  touchDrawing();
  // This reference belongs to the tree; detachChild, removeAllChildrenWithCleanup or the
  // destructor gives it back.
  child->retain();
  children_.push_back(child);
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = nextOrderOfArrival();
  child->transformDirty_ = true;
  childrenOrderDirty_ = true;
  // The child may still show values inherited from a former parent, so both are recomputed at
  // once.
  child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : std::uint8_t{255});
  child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
}

void Node::detachChild(Node* child, bool cleanup) {
  touchDrawing();
  // Exit hooks may remove the child themselves: the inner removal skips the hooks, and the
  // outer one looks the child up again afterwards.
  child->retain();
  // The extra reference taken above keeps the child readable here even after an inner removal has
  // released the tree's own reference.
  const bool nested = child->detaching_;
  child->detaching_ = true;
  // Hooks and cleanup come before unlinking, so that they can still reach the parent.
  if (running_ && !nested) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup && !nested) child->cleanup();
  if (!nested) child->detaching_ = false;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
  }
  // Balances the retain at the top. It may destroy the child, so nothing may use the pointer after
  // this.
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  if (child->parent_ != this) return;
  detachChild(child, cleanup);
}

// Removes the first match only; when no child has the tag, the null result makes removeChild do
// nothing.
void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) {
  removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  if (!children_.empty()) touchDrawing();
  // Hooks may add or remove children, so take the list first.
  std::vector<Node*> old;
  // The references move along with the pointers, hence the single release per child below.
  // children_ is empty while the hooks run, and a child they add goes into the fresh list and
  // survives this removal.
  old.swap(children_);
  for (Node* child : old) {
    if (running_) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
  }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  // If the parent held the last reference, this node may be destroyed during the call, so callers
  // should not touch it afterwards.
  if (parent_) parent_->removeChild(this, cleanup);
}

// Searches direct children only. With duplicate tags the first in list order wins, and sorting can
// change which one that is.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
  touchDrawing();
  if (!child || child->parent_ != this) return;
  child->localZOrder_ = localZOrder;
  // A new arrival number places the child above siblings of equal z order, even if its own z order
  // stays the same.
  child->orderOfArrival_ = nextOrderOfArrival();
  childrenOrderDirty_ = true;
}

void Node::setLocalZOrder(int localZOrder) {
  touchDrawing();
  if (parent_) {
    // Going through the parent marks its child list for sorting; without a parent the value is
    // just stored for a later addChild.
    parent_->reorderChild(this, localZOrder);
  } else {
    localZOrder_ = localZOrder;
  }
}

// Sorts by z order, then arrival: (z 1, arrival 3), (z 0, arrival 9), (z 0, arrival 7) becomes
// arrivals 7, 9, 3. It reorders children_ in place, so do not call it while looping over that
// list.
void Node::sortAllChildren() {
  if (!childrenOrderDirty_) return;
  std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  });
  childrenOrderDirty_ = false;
}

// ---------------------------------------------------------------- life cycle

void Node::onEnter() {
  touchDrawing();
  // Set before the children enter, so a child added by one of their hooks is entered by addChild
  // itself.
  running_ = true;
  // Children may be added by an onEnter below; walk a copy.
  std::vector<Node*> children = children_;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    // Skips children that an earlier hook has removed, and those already running, so that onEnter
    // does not run twice.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
  for (Node* child : children) child->release();
  resume();
}

void Node::onEnterTransitionDidFinish() {
  // Set first, so that addChild also gives this hook to children added during the walk, which the
  // copy does not contain.
  enterTransitionFinished_ = true;
  std::vector<Node*> children = children_;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  }
  for (Node* child : children) child->release();
}

void Node::onExitTransitionDidStart() {
  std::vector<Node*> children = children_;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (child->parent_ == this) child->onExitTransitionDidStart();
  }
  for (Node* child : children) child->release();
}

void Node::onExit() {
  touchDrawing();
  pause();
  // Cleared before the children exit; a child added by an exit hook is then linked but not
  // entered.
  running_ = false;
  enterTransitionFinished_ = false;
  std::vector<Node*> children = children_;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
  for (Node* child : children) child->release();
}

// Covers the whole subtree. The two helpers return early when nothing is registered, so plain
// nodes cost little.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  // Touch listeners stay: a node moved to another parent keeps working. They are silent while
  // the node is outside the running scene and go with the node when it is destroyed.
  for (Node* child : children_) child->cleanup();
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  // Hiding a node hides its whole subtree, since the children are reached only through this
  // method.
  if (!visible_) return;
  AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
  // Must come before the loops: they count on children with negative z order standing at the
  // front.
  sortAllChildren();
  std::size_t i = 0;
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
    children_[i]->visit(renderer, toWorld);
  }
  // Draws between the two loops, with i carrying over: children at z -1, 0 and 2 give the order
  // -1, this node, 0, 2.
  draw(renderer, toWorld);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  actionManager().addAction(action, this);
  return action;
}

void Node::stopAllActions() {
  if (!actions_.empty()) actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  // An action that was started on another node is left alone.
  if (action && action->getOriginalTarget() == this) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actionManager().removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
  for (Action* action : actions_) {
    if (action->getTag() == tag) return action;
  }
  return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const { return actions_.size(); }

// ---------------------------------------------------------------- schedules

void Node::scheduleUpdate(int priority) { scheduler().scheduleUpdate(this, priority); }

void Node::unscheduleUpdate() {
  // With no schedule registered the scheduler is not asked at all, which spares the director
  // lookup.
  if (scheduleCount_ > 0) scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
  schedule(callback, 0, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
  schedule(callback, interval, REPEAT_FOREVER, 0, key);
}

// The other schedule overloads and scheduleOnce end here, differing only in the defaults they fill
// in.
void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
  scheduler().schedule(callback, this, interval, repeat, delay, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
  // The repeat count leaves out the first run, so 0 means a single call after the delay.
  schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
  if (scheduleCount_ > 0) scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  return scheduleCount_ > 0 && scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
  if (scheduleCount_ > 0) scheduler().unscheduleAllForTarget(this);
}

// Only flips a flag; nothing is unregistered, so resume has nothing to set up again.
void Node::pause() { paused_ = true; }

// onEnter calls this too, so a node paused by hand before it enters the scene is running again
// afterwards.
void Node::resume() { paused_ = false; }

// ---------------------------------------------------------------- layout: children, delays

void Node::addChildren(const std::vector<Node*>& children) {
  // Each child keeps its own z order, and null entries or children that already have a parent are
  // skipped by addChild.
  for (Node* child : children) addChild(child);
}

// Only null is checked. The caller must make sure that the child has no parent and is not this
// node, or two child lists would hold the same node.
void Node::quickAddChild(Node* child, int localZOrder) {
  touchDrawing();
  if (!child) return;
  insertChild(child, localZOrder);
  if (running_) {
    child->onEnter();
    if (enterTransitionFinished_) child->onEnterTransitionDidFinish();
  }
}

void Node::reserveSpaceForChildren(std::size_t count) {
  // The count comes on top of the present children: 20 children and a count of 100 reserve room
  // for 120.
  children_.reserve(children_.size() + count);
}

}  // namespace engine
