/*
 * Combines actions into larger ones that run in a row, side by side or repeatedly. Sequence, Spawn
 * and Repeat turn their own progress into seconds or rounds and drive their children through
 * startWithTarget, update and stop, while RepeatForever hands frame time to its child's step. A
 * child's update can remove the node or stop the container, so target_ is tested again after such
 * calls. Cloning a container clones its children too, because they hold the state of a run.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"

namespace engine {

// ---------------------------------------------------------------- DelayTime

DelayTime* DelayTime::create(float duration) {
  auto* action = new DelayTime();
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}

DelayTime* DelayTime::clone() const { return DelayTime::create(duration_); }

// Nothing to do here: the wait comes from the duration alone, which Sequence adds to its total
// like that of another part.
void DelayTime::update(float) {}

// ---------------------------------------------------------------- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* sequence = new Sequence();
  float total = 0;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    // ends_ holds running totals: parts of 1 and 2 seconds give ends of 1 and 3, and the last
    // total becomes the duration of the chain.
    total += action->getDuration();
    sequence->actions_.emplace_back(action);
    sequence->ends_.push_back(total);
  }
  if (sequence->actions_.empty()) {
    // autorelease has not been called yet, so the empty object is deleted directly.
    delete sequence;
    return nullptr;
  }
  sequence->initWithDuration(total);
  sequence->autorelease();
  return sequence;
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& action : actions_) copies.push_back(action->clone());
  return Sequence::create(copies);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Only a part that has started and not finished needs stopping: earlier ones were stopped in
  // update, later ones never began.
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
  while (current_ < actions_.size()) {
    if (!target_) return;  // a part removed the node or stopped us
    FiniteTimeAction* action = actions_[current_].get();
    if (!currentStarted_) {
      // A part starts only when its turn comes, so a MoveTo reads the position that the part
      // before it left behind.
      action->startWithTarget(target_);
      currentStarted_ = true;
      if (!target_) return;
    }
    const double end = ends_[current_];
    const double begin = end - action->getDuration();
    // With parts of 1 and 2 seconds, t = 0.5 gives now = 1.5: the first part is finished, then the
    // second gets (1.5 - 1) / 2 = 0.25. A part of zero duration skips this branch, which avoids
    // dividing by zero, and finishes in the same frame. At t = 1 the branch is closed, so rounding
    // cannot leave a part unfinished.
    if (t < 1 && now < end && action->getDuration() > 0) {
      action->update(static_cast<float>((now - begin) / action->getDuration()));
      return;
    }
    // The frame reached the end of this part: finish it and carry on with the next.
    action->update(1);
    if (!target_) return;
    action->stop();
    ++current_;
    currentStarted_ = false;
  }
}

// ---------------------------------------------------------------- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* spawn = new Spawn();
  float longest = 0;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    longest = std::max(longest, action->getDuration());
    spawn->actions_.emplace_back(action);
  }
  if (spawn->actions_.empty()) {
    delete spawn;
    return nullptr;
  }
  spawn->finished_.assign(spawn->actions_.size(), false);
  spawn->initWithDuration(longest);
  spawn->autorelease();
  return spawn;
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& action : actions_) copies.push_back(action->clone());
  return Spawn::create(copies);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (auto& action : actions_) {
    if (!target_) return;
    action->startWithTarget(target);
  }
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    // A finished part is left out so that it is not stopped a second time.
    if (!finished_[i]) actions_[i]->stop();
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (!target_) return;
    if (finished_[i]) continue;
    FiniteTimeAction* action = actions_[i].get();
    float d = action->getDuration();
    // A short part ends at its own time: with parts of 1 and 4 seconds, t = 0.5 gives now = 2, so
    // the first is finished and the second gets 2 / 4 = 0.5.
    if (t >= 1 || d <= 0 || now >= d) {
      // Each part finishes once; a call function in a spawn runs exactly one time.
      finished_[i] = true;
      action->update(1);
      if (target_) action->stop();
    } else {
      action->update(static_cast<float>(now / d));
    }
  }
}

// ---------------------------------------------------------------- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  if (!action) return nullptr;
  auto* repeat = new Repeat();
  repeat->inner_ = action;
  repeat->times_ = times;
  repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
  repeat->autorelease();
  return repeat;
}

Repeat* Repeat::clone() const { return Repeat::create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (completed_ < times_) inner_->stop();
  ActionInterval::stop();
}

void Repeat::update(float t) {
  if (times_ == 0) return;
  // Progress counted in rounds: 3 times at t = 0.5 gives 1.5, so one round is finished and the
  // next gets update(0.5).
  const double rounds = t >= 1 ? times_ : static_cast<double>(t) * times_;
  // Finish every round this frame has passed; each restarts from where the last one left the
  // node, so a repeated MoveBy walks on.
  while (completed_ < times_ && (t >= 1 || rounds >= completed_ + 1)) {
    if (!target_) return;
    inner_->update(1);
    if (!target_) return;
    inner_->stop();
    ++completed_;
    // No restart after the last round, so stop() finds completed_ equal to times_ and leaves the
    // inner action alone.
    if (completed_ < times_) inner_->startWithTarget(target_);
  }
  if (completed_ < times_ && target_) {
    inner_->update(static_cast<float>(rounds - completed_));
  }
}

// ---------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) return nullptr;
  auto* repeat = new RepeatForever();
  repeat->inner_ = action;
  repeat->initWithDuration(action->getDuration());
  repeat->autorelease();
  return repeat;
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  if (!target_) return;
  inner_->step(dt);
  if (!target_ || !inner_->isDone()) return;
  // Taken before the restart, while the inner action still holds the time of the finished round:
  // 1.25 seconds elapsed of 1 leaves 0.25 for the next.
  double overflow = inner_->getElapsed() - inner_->getDuration();
  if (overflow < 0) overflow = 0;
  inner_->stop();
  inner_->startWithTarget(target_);
  // The rest of the frame belongs to the next round (at most one round per frame, so an action
  // of zero duration cannot spin).
  if (overflow > 0) inner_->step(static_cast<float>(overflow));
}

}  // namespace engine
