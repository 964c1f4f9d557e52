#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/event.h"
#include "engine/input/touch.h"

namespace engine {

class EventListener;
class Node;

// Delivers touches and keys. Listeners attached to nodes hear events front to back in drawing
// order; listeners with a fixed priority hear them before (negative) or after (positive) the
// scene graph. Nothing is delivered while a scene transition runs.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // The listener is retained until removed or until the node is destroyed or cleaned up.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // Priority must not be 0 (that place belongs to the scene graph).
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);
  void removeAllEventListeners();
  bool hasEventListeners(const Node* node) const;

  // One phase of the single touch at a window point (origin bottom-left, y up). A new touch that
  // begins while one is in progress cancels the old one first.
  void dispatchTouch(TouchPhase phase, const Vec2& windowPoint);
  // Back key pressed and released.
  void dispatchBackKey();
  void dispatchKey(KeyCode key, bool pressed);
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

 private:
  std::vector<EventListener*> orderedListeners() const;
  void collectSceneGraph(Node* node, std::vector<EventListener*>& out) const;
  bool blocked() const;
  void cancelClaimedTouch();
  void deliverToClaimers(TouchPhase phase);
  void unregister(EventListener* listener);

  std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;  // retained
  std::vector<EventListener*> fixed_;                                    // retained
  std::vector<EventListener*> claimers_;                                 // retained
  Touch touch_;
  bool touchActive_ = false;
  bool enabled_ = true;
};

}  // namespace engine
