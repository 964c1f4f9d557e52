/*
 * Keeps a register of touch and key listeners and calls them as events arrive. A listener sits
 * either under a node in byNode_ or in the sorted fixed_ list, and the dispatcher holds one
 * reference for that. A Began touch walks a freshly ordered list of both kinds; listeners that
 * return true enter claimers_ with a second reference, and later phases go to claimers_ alone
 * until an end or cancel empties it. Handlers may remove listeners in the middle of an event, so
 * the walks run over retained copies and check registered_ before each call.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/input/event_listener.h"

namespace engine {

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  // A listener has one registration at a time: adding it again, even to another node, does nothing
  // until it has been removed.
  if (!listener || !node || listener->registered_) return;
  listener->retain();
  listener->registered_ = true;
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  byNode_[node].push_back(listener);
  ++node->listenerCount_;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener || listener->registered_ || priority == 0) return;
  listener->retain();
  listener->registered_ = true;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  // Kept sorted by priority, equal priorities in order of registration.
  auto it = std::upper_bound(fixed_.begin(), fixed_.end(), priority,
                             [](int p, const EventListener* l) { return p < l->fixedPriority_; });
  fixed_.insert(it, listener);
}

// Callers must first take the listener out of byNode_ or fixed_ and adjust the node's count,
// because node_ is cleared here. A claimed listener gives up two references, one for the claim and
// one for the registration. The last release may destroy it, so nothing may touch it afterwards.
void EventDispatcher::unregister(EventListener* listener) {
  listener->registered_ = false;
  auto claimed = std::find(claimers_.begin(), claimers_.end(), listener);
  if (claimed != claimers_.end()) {
    claimers_.erase(claimed);
    listener->release();
  }
  listener->node_ = nullptr;
  listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  if (Node* node = listener->node_) {
    auto found = byNode_.find(node);
    if (found != byNode_.end()) {
      auto& list = found->second;
      list.erase(std::remove(list.begin(), list.end(), listener), list.end());
      // Empty lists are erased because hasEventListeners() takes the mere presence of an entry as
      // its answer.
      if (list.empty()) byNode_.erase(found);
    }
    --node->listenerCount_;
  } else {
    fixed_.erase(std::remove(fixed_.begin(), fixed_.end(), listener), fixed_.end());
  }
  unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  auto found = byNode_.find(node);
  if (found == byNode_.end()) return;
  // The list is moved out so that the map entry is gone before the first listener is released.
  std::vector<EventListener*> list = std::move(found->second);
  byNode_.erase(found);
  node->listenerCount_ = 0;
  for (EventListener* listener : list) unregister(listener);
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> all;
  for (auto& [node, list] : byNode_) {
    const_cast<Node*>(node)->listenerCount_ = 0;
    all.insert(all.end(), list.begin(), list.end());
  }
  byNode_.clear();
  all.insert(all.end(), fixed_.begin(), fixed_.end());
  fixed_.clear();
  for (EventListener* listener : all) unregister(listener);
  for (EventListener* listener : claimers_) listener->release();
  claimers_.clear();
  touchActive_ = false;
}

bool EventDispatcher::hasEventListeners(const Node* node) const {
  return byNode_.find(node) != byNode_.end();
}

bool EventDispatcher::blocked() const {
  return !enabled_ || Director::getInstance()->isInTransition();
}

void EventDispatcher::collectSceneGraph(Node* node, std::vector<EventListener*>& out) const {
  // Drawing order: negative z children, the node, the rest. Invisible branches hear nothing.
  if (!node->isVisible()) return;
  // Sorting first makes the split at z 0 below valid, since the loop stops at the first child that
  // is not negative.
  node->sortAllChildren();
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    collectSceneGraph(children[i], out);
  }
  // Pausing silences just this node's own listeners; its children are still visited.
  if (node->listenerCount_ > 0 && !node->isPaused()) {
    auto found = byNode_.find(node);
    if (found != byNode_.end()) {
      // Listeners of one node: the one added last is in front.
      out.insert(out.end(), found->second.begin(), found->second.end());
    }
  }
  for (; i < children.size(); ++i) collectSceneGraph(children[i], out);
}

// Builds the calling order, first to last. The scene graph is collected back to front and then
// reversed, so nodes drawn as A, B, C are heard as C, B, A. With fixed priorities -5 and 3, the
// result is -5, C, B, A, 3.
std::vector<EventListener*> EventDispatcher::orderedListeners() const {
  std::vector<EventListener*> back;
  if (Scene* scene = Director::getInstance()->getRunningScene()) collectSceneGraph(scene, back);
  std::vector<EventListener*> ordered;
  for (EventListener* l : fixed_) {
    if (l->fixedPriority_ < 0) ordered.push_back(l);
  }
  ordered.insert(ordered.end(), back.rbegin(), back.rend());
  for (EventListener* l : fixed_) {
    if (l->fixedPriority_ > 0) ordered.push_back(l);
  }
  return ordered;
}

void EventDispatcher::deliverToClaimers(TouchPhase phase) {
  // Handlers may remove listeners or whole screens: work on retained copies.
  std::vector<EventListener*> claimers = claimers_;
  for (EventListener* l : claimers) l->retain();
  EventTouch event(phase);
  for (EventListener* l : claimers) {
    // An earlier claimer's handler may have removed this one, so registration is checked at its
    // turn. isEnabled() is not consulted: a listener disabled after claiming still hears the rest
    // of its touch.
    if (!l->registered_ || event.isStopped()) continue;
    auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l);
    event.setCurrentTarget(l->node_);
    const auto& callback = phase == TouchPhase::Moved   ? touchListener->onTouchMoved
                           : phase == TouchPhase::Ended ? touchListener->onTouchEnded
                                                        : touchListener->onTouchCancelled;
    if (callback) {
      // The copy keeps the function object alive even if the handler replaces or clears the
      // listener's callback while it runs.
      auto copy = callback;
      copy(&touch_, &event);
    }
  }
  for (EventListener* l : claimers) l->release();
}

void EventDispatcher::cancelClaimedTouch() {
  // The touch is not moved first, so handlers see the last point that was delivered.
  if (touchActive_) deliverToClaimers(TouchPhase::Cancelled);
  for (EventListener* l : claimers_) l->release();
  claimers_.clear();
  touchActive_ = false;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Vec2& windowPoint) {
  if (blocked()) {
    // A touch that was held when the screen started changing is cancelled, never left hanging.
    if (touchActive_) cancelClaimedTouch();
    return;
  }
  if (phase == TouchPhase::Began) {
    if (touchActive_) cancelClaimedTouch();
    touch_ = Touch(0, windowPoint);
    touchActive_ = true;
    std::vector<EventListener*> listeners = orderedListeners();
    for (EventListener* l : listeners) l->retain();
    EventTouch event(TouchPhase::Began);
    for (EventListener* l : listeners) {
      if (!l->registered_ || !l->isEnabled() ||
          l->getType() != EventListener::Type::TouchOneByOne) {
        continue;
      }
      auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l);
      // Without onTouchBegan a listener cannot claim, so its other touch callbacks are not
      // reached.
      if (!touchListener->onTouchBegan) continue;
      event.setCurrentTarget(l->node_);
      auto began = touchListener->onTouchBegan;
      bool claimed = began(&touch_, &event);
      // A listener that removed itself in its own handler must not be recorded, since unregister()
      // has already run and would not take the claim back.
      if (claimed && l->registered_) {
        l->retain();
        claimers_.push_back(l);
        if (touchListener->isSwallowTouches()) break;
      }
      // Stopping the event ends the walk even when nobody claimed; a claim made by the same
      // handler has already been recorded above.
      if (event.isStopped()) break;
    }
    for (EventListener* l : listeners) l->release();
    return;
  }
  if (!touchActive_) return;  // a move or end without a beginning (or after a cancel)
  touch_.moveTo(windowPoint);
  deliverToClaimers(phase);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    for (EventListener* l : claimers_) l->release();
    claimers_.clear();
    touchActive_ = false;
  }
}

void EventDispatcher::dispatchBackKey() {
  // Each call checks blocked() afresh, so if the press handler starts a transition, the release is
  // not delivered.
  dispatchKey(KeyCode::Back, true);
  dispatchKey(KeyCode::Back, false);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  if (blocked()) return;
  std::vector<EventListener*> listeners = orderedListeners();
  for (EventListener* l : listeners) l->retain();
  EventKeyboard event(key, pressed);
  for (EventListener* l : listeners) {
    if (event.isStopped()) break;
    if (!l->registered_ || !l->isEnabled() || l->getType() != EventListener::Type::Keyboard)
      continue;
    auto* keyListener = static_cast<EventListenerKeyboard*>(l);
    auto callback = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
    if (!callback) continue;
    event.setCurrentTarget(l->node_);
    callback(key, &event);
  }
  for (EventListener* l : listeners) l->release();
}

}  // namespace engine
