#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/core/node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) return;
  if (action->managerIndex_ != Action::NOT_MANAGED) return;
  action->retain();
  action->managerIndex_ = actions_.size();
  actions_.push_back(action);
  target->actions_.push_back(action);
  ++running_;
  action->startWithTarget(target);
}

void ActionManager::detach(Action* action) {
  // A removed action lets go of its target at once, so a sequence that removed its own node
  // (or whose node was destroyed under it) stops touching it.
  if (action->target_) action->stop();
  Node* target = action->originalTarget_;
  if (target) {
    auto& list = target->actions_;
    auto it = std::find(list.begin(), list.end(), action);
    if (it != list.end()) list.erase(it);
  }
  actions_[action->managerIndex_] = nullptr;
  action->managerIndex_ = Action::NOT_MANAGED;
  ++holes_;
  --running_;
  // While stepping, the action may be the one on the call stack: release it after the pass.
  if (updating_) {
    pendingRelease_.push_back(action);
  } else {
    action->release();
  }
}

void ActionManager::removeAction(Action* action) {
  if (!action || action->managerIndex_ == Action::NOT_MANAGED) return;
  detach(action);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (!target) return;
  std::vector<Action*> list;
  list.swap(target->actions_);
  for (Action* action : list) {
    action->originalTarget_ = nullptr;  // the list is already gone
    detach(action);
  }
  // The node keeps its list's room for its next actions (a block's next fall, say).
  if (target->actions_.empty()) {
    list.clear();
    target->actions_.swap(list);
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (!target) return;
  for (Action* action : target->actions_) {
    if (action->getTag() == tag) {
      detach(action);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  if (!target) return;
  std::vector<Action*> matching;
  for (Action* action : target->actions_) {
    if (action->getTag() == tag) matching.push_back(action);
  }
  for (Action* action : matching) detach(action);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  return target ? target->getActionByTag(tag) : nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  return target ? target->actions_.size() : 0;
}

void ActionManager::removeAllActions() {
  for (Action* action : actions_) {
    if (action) detach(action);
  }
}

void ActionManager::update(float dt) {
  updating_ = true;
  const std::size_t count = actions_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Action* action = actions_[i];
    if (!action || action->originalTarget_->paused_) continue;
    action->step(dt);
    if (actions_[i] == action && action->isDone()) {
      action->stop();
      detach(action);
    }
  }
  updating_ = false;

  if (holes_ > 0) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
      Action* action = actions_[i];
      if (!action) continue;
      action->managerIndex_ = out;
      actions_[out++] = action;
    }
    actions_.resize(out);
    holes_ = 0;
  }
  // Releasing may destroy nodes whose destructors remove more actions; those are released at
  // once because updating_ is off again.
  std::vector<Action*> releases;
  releases.swap(pendingRelease_);
  for (Action* action : releases) action->release();
}

}  // namespace engine
