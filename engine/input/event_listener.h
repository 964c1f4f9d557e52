#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/input/event.h"

namespace engine {

class Node;
class Touch;

// Something that hears touches or keys. Attached to a node, it hears them in the node's drawing
// order (front first) and only while the node is in the running scene and not paused.
class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, Keyboard };
  Type getType() const { return type_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  Node* getAssociatedNode() const { return node_; }
  bool isRegistered() const { return registered_; }

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
};

// Single-touch listener. A listener claims a touch by returning true from onTouchBegan; it then
// hears that touch's moves and its end or cancel. A claiming listener that swallows keeps the
// touch from the listeners behind it.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  bool swallow_ = false;
};

// Key listener; the game uses it for the back key.
class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
