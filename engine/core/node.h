#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Action;
class FiniteTimeAction;
class Renderer;

// The scene-graph node: a transform, colour and opacity that cascade to children, children kept
// in drawing order, enter/exit hooks, per-node actions and schedules, and the layout operations
// every screen of the game is built with. Everything the game draws is a Node.
class Node : public Ref {
 public:
  // Sentinel tag of a node that has none.
  static constexpr int INVALID_TAG = -1;
  // Repeat count of a schedule that runs until it is unscheduled.
  static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

  static Node* create();
  ~Node() override;

  // ---- Reference points (overridable: a screen layer answers with its own edges) ----
  virtual Vec2 leftTop() const;
  virtual Vec2 centerTop() const;
  virtual Vec2 rightTop() const;
  virtual Vec2 leftCenter() const;
  virtual Vec2 rightCenter() const;
  virtual Vec2 leftBottom() const;
  virtual Vec2 centerBottom() const;
  virtual Vec2 rightBottom() const;

  virtual bool init();

  // ---- Geometry. Getters are virtual so a widget can keep its own logical geometry; the
  // drawing transform always uses the node's real fields. ----
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  virtual const Vec2& getPosition() const { return position_; }
  virtual void setPositionX(float x);
  virtual void setPositionY(float y);
  virtual float getPositionX() const { return getPosition().x; }
  virtual float getPositionY() const { return getPosition().y; }
  virtual void setAnchorPoint(const Vec2& anchor);
  virtual const Vec2& getAnchorPoint() const { return anchorPoint_; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size);
  virtual const Size& getContentSize() const { return contentSize_; }
  virtual void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  // The x scale; meaningful as "the" scale for uniformly scaled nodes.
  virtual float getScale() const { return scaleX_; }
  virtual float getScaleX() const { return scaleX_; }
  virtual float getScaleY() const { return scaleY_; }
  // Degrees, clockwise, about the anchor point.
  virtual void setRotation(float degrees);
  virtual float getRotation() const { return rotation_; }
  virtual void setVisible(bool visible) {
    if (visible_ != visible) touchDrawing();
    visible_ = visible;
  }
  virtual bool isVisible() const { return visible_; }

  // The node's box in its parent's space: content size with scale and rotation applied.
  virtual Rect getBoundingBox() const;
  const AffineTransform& getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

  // ---- Colour and opacity. Displayed values are what drawing nodes use: the node's own value
  // multiplied by the parent's displayed value when the parent cascades. ----
  virtual void setOpacity(std::uint8_t opacity);
  virtual std::uint8_t getOpacity() const { return realOpacity_; }
  std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  virtual void setColor(const Color3B& color);
  virtual const Color3B& getColor() const { return realColor_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // ---- Identity ----
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  // ---- Children, kept alive by this node; drawn by (z order, order of arrival). ----
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  virtual void reorderChild(Node* child, int localZOrder);
  void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return localZOrder_; }
  // Order of arrival among siblings of equal z order; later arrivals draw on top.
  std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }
  // Sorts children into drawing order now (drawing and touch dispatch do it when needed).
  void sortAllChildren();

  // ---- Life cycle ----
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops this node's and its children's actions and schedules for good (touch listeners stay
  // until the node is destroyed).
  virtual void cleanup();
  bool isRunning() const { return running_; }
  bool isEnterTransitionFinished() const { return enterTransitionFinished_; }

  // ---- Drawing ----
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

  // ---- Actions; paused while the node is outside the running scene. ----
  virtual Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // ---- Schedules; paused while the node is outside the running scene. ----
  // Calls update(dt) every frame, lower priorities first.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float dt);
  // Calls `callback` every `interval` seconds (0: every frame), `repeat` + 1 times (or for ever)
  // after an initial `delay`. A key names the schedule for unschedule; scheduling an existing
  // key again changes its timing.
  void schedule(const std::function<void(float)>& callback, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                float delay, const std::string& key);
  void scheduleOnce(const std::function<void(float)>& callback, float delay,
                    const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Pauses or resumes this node's actions, schedules and touch listeners (not its children's).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // ---- Layout: measuring ----
  float width() const;
  float height() const;
  Size size() const;
  float originalWidth() const;
  float originalHeight() const;
  Size originalSize() const;

  // ---- Layout: scaling (position is left alone) ----
  void scaleByWidth(float width);
  void scaleByWidth(const Node* other);
  void scaleByWidth(float width, float maxHeight);
  void scaleByWidth(const Node* other, float maxHeight);
  void scaleByHeight(float height);
  void scaleByHeight(const Node* other);
  void scaleByHeight(float height, float maxWidth);
  void scaleByHeight(const Node* other, float maxWidth);
  void scaleLoose(float width, float height);
  void scaleLoose(const Size& size);
  void scaleLoose(const Node* other);

  // ---- Layout: anchor modifiers, offsets and edges ----
  float leftAnchorModifier() const;
  float rightAnchorModifier() const;
  float bottomAnchorModifier() const;
  float topAnchorModifier() const;
  float leftAnchorOffset() const;
  float rightAnchorOffset() const;
  float topAnchorOffset() const;
  float bottomAnchorOffset() const;
  float leftEdge() const;
  float rightEdge() const;
  float topEdge() const;
  float bottomEdge() const;
  Vec2 center() const;

  // ---- Layout: placing next to a point, another node, or a line on one axis ----
  void positionLeftOf(const Vec2& point, float gap = 0);
  void positionRightOf(const Vec2& point, float gap = 0);
  void positionBelow(const Vec2& point, float gap = 0);
  void positionAbove(const Vec2& point, float gap = 0);
  void positionLeftOf(const Node* other, float gap = 0);
  void positionRightOf(const Node* other, float gap = 0);
  void positionBelow(const Node* other, float gap = 0);
  void positionAbove(const Node* other, float gap = 0);
  void positionLeftOf(float x, float gap = 0);
  void positionRightOf(float x, float gap = 0);
  void positionBelow(float y, float gap = 0);
  void positionAbove(float y, float gap = 0);

  // ---- Layout: moving and centring ----
  void moveLeft(float distance);
  void moveRight(float distance);
  void moveUp(float distance);
  void moveDown(float distance);
  // Centres a centre-anchored node on `point`. The offset is (0.5 - anchor) x size added to the
  // point, as every layout of the game was tuned with; other anchors shift by that amount.
  void positionAt(const Vec2& point);
  // Centres a centre-anchored node on a centre-anchored other node (same offsets as positionAt
  // on both sides); X is written before Y.
  void setPosition(const Node* other);
  void swapPosition(Node* other);
  // Both nodes move to each other's place over `duration` seconds.
  void swapPosition(Node* other, double duration);

  // ---- Layout: children and delayed actions ----
  void addChildren(const std::vector<Node*>& children);
  // Adds without the checks of addChild (used by code that builds thousands of nodes).
  void quickAddChild(Node* child, int localZOrder);
  void reserveSpaceForChildren(std::size_t count);
  void runDelayedAction(float delay, FiniteTimeAction* action);
  void runDelayedActions(float delay, const std::vector<FiniteTimeAction*>& actions);

  // ---- Drawing revision: bumped by every change of any node that can alter what a frame draws
  // (geometry, colour, visibility, children, pictures, text), so the director visits the scene
  // only when something may look different. A node whose drawing depends on anything else
  // touches it in its visit, which keeps the next frame visited too.
  static std::uint64_t drawRevision() { return drawRevision_; }
  static void touchDrawing() { ++drawRevision_; }

 protected:
  Node();
  void markTransformDirty() {
    transformDirty_ = true;
    touchDrawing();
  }
  // Draw order of children is stale (a child was added or reordered).
  void markChildrenOrderDirty() {
    childrenOrderDirty_ = true;
    touchDrawing();
  }

 private:
  static inline std::uint64_t drawRevision_ = 0;
  friend class ActionManager;
  friend class Scheduler;
  friend class EventDispatcher;

  void insertChild(Node* child, int localZOrder);
  void detachChild(Node* child, bool cleanup);
  static std::uint64_t nextOrderOfArrival();

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  mutable AffineTransform transform_;
  mutable bool transformDirty_ = true;

  std::uint8_t realOpacity_ = 255;
  std::uint8_t displayedOpacity_ = 255;
  Color3B realColor_;
  Color3B displayedColor_;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
  bool visible_ = true;

  int tag_ = INVALID_TAG;
  std::string name_;
  int localZOrder_ = 0;
  std::uint64_t orderOfArrival_ = 0;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  bool childrenOrderDirty_ = false;

  bool running_ = false;
  bool enterTransitionFinished_ = false;
  bool paused_ = true;
  bool detaching_ = false;
  // Actions this node runs, owned by the action manager; kept here for lookups by tag.
  std::vector<Action*> actions_;
  int scheduleCount_ = 0;
  int listenerCount_ = 0;
};

}  // namespace engine
