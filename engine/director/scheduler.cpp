/*
 * Keeps two lists, node updates and keyed timers, and runs both once per frame from update().
 * Removal only marks an entry dead; compact() erases the dead ones, at once when no frame is
 * running and otherwise at the end of update(), so callbacks may add or remove entries while the
 * lists are being walked by index. The target's scheduleCount_ goes up with each entry added for
 * it and down when that entry is marked dead, so the two must stay paired.
 */
#include "engine/director/scheduler.h"

#include <algorithm>

#include "engine/core/node.h"

namespace engine {

Scheduler::~Scheduler() = default;

// A timer without a target counts as not paused.
bool Scheduler::isTargetPaused(const Node* target) const { return target && target->paused_; }

void Scheduler::scheduleUpdate(Node* target, int priority) {
  if (!target) return;
  for (auto& entry : updates_) {
    if (entry.target == target && !entry.dead) {
      // A second call for the same node adds no entry and changes only the priority. The entry
      // keeps its sequence number, and so its place among equal priorities.
      if (entry.priority != priority) {
        entry.priority = priority;
        updatesUnsorted_ = true;
      }
      return;
    }
  }
  updates_.push_back({target, priority, nextSequence_++, false});
  ++target->scheduleCount_;
  updatesUnsorted_ = true;
}

void Scheduler::unscheduleUpdate(Node* target) {
  for (auto& entry : updates_) {
    if (entry.target == target && !entry.dead) {
      entry.dead = true;
      hasDead_ = true;
      --target->scheduleCount_;
    }
  }
  if (!updating_) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
  return std::any_of(updates_.begin(), updates_.end(),
                     [&](const UpdateEntry& e) { return e.target == target && !e.dead; });
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Node* target) const {
  for (const auto& timer : timers_) {
    if (!timer->dead && timer->target == target && timer->key == key) return timer.get();
  }
  return nullptr;
}

// A live timer with the same key and target is reused with its counters reset, so its wait starts
// over. Negative intervals and delays count as 0.
void Scheduler::schedule(const std::function<void(float)>& callback, Node* target, float interval,
                         unsigned repeat, float delay, const std::string& key) {
  if (!callback) return;
  if (interval < 0) interval = 0;
  if (delay < 0) delay = 0;
  Timer* timer = findTimer(key, target);
  if (!timer) {
    timers_.push_back(std::make_unique<Timer>());
    timer = timers_.back().get();
    timer->target = target;
    timer->key = key;
    if (target) ++target->scheduleCount_;
  }
  timer->callback = callback;
  timer->interval = interval;
  timer->repeat = repeat;
  timer->delay = delay;
  timer->elapsed = 0;
  timer->sinceFired = 0;
  timer->timesExecuted = 0;
  timer->waitingForDelay = delay > 0;
  timer->dead = false;
}

void Scheduler::markDead(Timer& timer) {
  if (timer.dead) return;
  timer.dead = true;
  hasDead_ = true;
  if (timer.target) --timer.target->scheduleCount_;
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
  if (Timer* timer = findTimer(key, target)) markDead(*timer);
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
  return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Node* target) {
  if (!target) return;
  for (auto& timer : timers_) {
    if (timer->target == target) markDead(*timer);
  }
  unscheduleUpdate(target);  // also drops the dead entries when no frame is running
}

void Scheduler::unscheduleAll() {
  for (auto& timer : timers_) markDead(*timer);
  for (auto& entry : updates_) {
    if (!entry.dead) {
      entry.dead = true;
      hasDead_ = true;
      if (entry.target) --entry.target->scheduleCount_;
    }
  }
  if (!updating_) compact();
}

void Scheduler::compact() {
  if (!hasDead_) return;
  std::erase_if(updates_, [](const UpdateEntry& e) { return e.dead; });
  std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->dead; });
  hasDead_ = false;
}

void Scheduler::runTimer(Timer& timer, float dt) {
  timer.elapsed += dt;
  timer.sinceFired += dt;
  // The delay, when there is one, replaces the first interval: delay 2 and interval 1 fire at
  // about 2, 3 and 4 seconds.
  double due = timer.waitingForDelay ? timer.delay : timer.interval;
  if (timer.elapsed < due) return;
  // A long frame fires once and keeps the remainder, so intervals do not drift but a stalled
  // frame does not unleash a burst of calls either.
  timer.elapsed -= due;
  // With interval 1, firing at elapsed 1.2 carries 0.2 over, while a stall to 2.5 leaves 1.5, more
  // than a whole interval, and is reset to 0.
  if (timer.interval <= 0 || timer.elapsed > timer.interval) timer.elapsed = 0;
  timer.waitingForDelay = false;
  // The callback gets the full time since its last call, 1.2 or 2.5 in those cases, not the
  // nominal interval.
  float sinceFired = static_cast<float>(timer.sinceFired);
  timer.sinceFired = 0;
  ++timer.timesExecuted;
  // Repeat 0 means one call: timesExecuted is then 1, which is greater than 0.
  bool last = timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat;
  // Marked dead before the call, so a callback that schedules its own key again gets a new timer
  // instead of reviving this one.
  if (last) markDead(timer);
  // The callback runs from a copy: it may unschedule or reschedule its own key.
  std::function<void(float)> callback = timer.callback;
  callback(sinceFired);
}

void Scheduler::update(float dt) {
  updating_ = true;
  if (updatesUnsorted_) {
    std::stable_sort(updates_.begin(), updates_.end(),
                     [](const UpdateEntry& a, const UpdateEntry& b) {
                       if (a.priority != b.priority) return a.priority < b.priority;
                       return a.sequence < b.sequence;
                     });
    updatesUnsorted_ = false;
  }
  // Entries added by an update land past this count and wait for the next frame, when the list is
  // sorted again.
  const std::size_t updateCount = updates_.size();
  for (std::size_t i = 0; i < updateCount; ++i) {
    // Index, not reference: an update may schedule more and grow the list.
    if (updates_[i].dead || isTargetPaused(updates_[i].target)) continue;
    updates_[i].target->update(dt);
  }
  const std::size_t timerCount = timers_.size();
  for (std::size_t i = 0; i < timerCount; ++i) {
    // The timer object stays valid through its callback even if it is unscheduled there, since
    // erasing waits for compact() below.
    Timer* timer = timers_[i].get();
    if (timer->dead || isTargetPaused(timer->target)) continue;
    runTimer(*timer, dt);
  }
  updating_ = false;
  compact();
}

}  // namespace engine
