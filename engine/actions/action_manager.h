#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once a frame. Actions live in one flat array stepped in order; a
// finished or stopped action leaves a hole that is closed after the pass, so a frame allocates
// nothing and looks nothing up. Each node keeps its own short list for lookups by tag.
class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts `action` on `target` (retained until it finishes or is removed). An action that is
  // already running somewhere is left alone.
  void addAction(Action* action, Node* target);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  std::size_t getNumberOfRunningActions() const { return running_; }
  void removeAllActions();

  // One frame: steps the actions of every unpaused target; actions added meanwhile start next
  // frame.
  void update(float dt);

 private:
  void detach(Action* action);

  std::vector<Action*> actions_;
  std::vector<Action*> pendingRelease_;
  std::size_t running_ = 0;
  std::size_t holes_ = 0;
  bool updating_ = false;
};

}  // namespace engine
