#pragma once

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Keys the game listens to; the desktop program maps Escape and Backspace to Back.
enum class KeyCode { Back, Menu, Other };

// One dispatched event. A listener may stop it from reaching the listeners behind it.
class Event {
 public:
  enum class Type { Touch, Keyboard };
  explicit Event(Type type) : type_(type) {}
  Type getType() const { return type_; }
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  // The node of the listener being called (null for listeners without one).
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }

 private:
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
 public:
  explicit EventTouch(TouchPhase phase) : Event(Type::Touch), phase_(phase) {}
  TouchPhase getPhase() const { return phase_; }

 private:
  TouchPhase phase_;
};

class EventKeyboard : public Event {
 public:
  EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
  KeyCode getKeyCode() const { return key_; }
  bool isPressed() const { return pressed_; }

 private:
  KeyCode key_;
  bool pressed_;
};

}  // namespace engine
