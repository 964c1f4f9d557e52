#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame updates and interval callbacks. A callback that belongs to a node is skipped while
// that node is paused (outside the running scene); one without a node always runs.
class Scheduler {
 public:
  static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // target->update(dt) every frame; lower priorities run first, equal ones in order of calls.
  void scheduleUpdate(Node* target, int priority);
  void unscheduleUpdate(Node* target);
  bool isUpdateScheduled(const Node* target) const;

  // `callback` after `delay` seconds (or after the first interval when delay is 0), then every
  // `interval` seconds (0: every frame), `repeat` + 1 times in all or for ever. `key` names the
  // callback within its target; scheduling a key again changes its timing and function.
  void schedule(const std::function<void(float)>& callback, Node* target, float interval,
                unsigned repeat, float delay, const std::string& key);
  void unschedule(const std::string& key, const Node* target);
  bool isScheduled(const std::string& key, const Node* target) const;
  void unscheduleAllForTarget(Node* target);
  void unscheduleAll();

  // One frame: updates first, then interval callbacks. Callbacks added during the frame start
  // next frame; callbacks removed during the frame do not run again.
  void update(float dt);

 private:
  struct UpdateEntry {
    Node* target;
    int priority;
    std::uint64_t sequence;
    bool dead;
  };
  struct Timer {
    Node* target;
    std::string key;
    std::function<void(float)> callback;
    float interval;
    unsigned repeat;
    float delay;
    double elapsed;
    double sinceFired;
    unsigned timesExecuted;
    bool waitingForDelay;
    bool dead;
  };
  bool isTargetPaused(const Node* target) const;
  void runTimer(Timer& timer, float dt);
  void markDead(Timer& timer);
  void compact();
  Timer* findTimer(const std::string& key, const Node* target) const;

  std::vector<UpdateEntry> updates_;
  // Owned one by one so a callback running while the list grows stays where it is.
  std::vector<std::unique_ptr<Timer>> timers_;
  std::uint64_t nextSequence_ = 0;
  bool updatesUnsorted_ = false;
  bool hasDead_ = false;
  bool updating_ = false;
};

}  // namespace engine
