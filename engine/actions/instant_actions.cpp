/*
 * Actions that do their whole work in a single update and ignore the progress value passed in.
 * They set no duration of their own, and whoever runs them, such as Sequence or Spawn, decides
 * when that update comes.
 */
#include "engine/actions/instant_actions.h"

#include "engine/core/node.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
  auto* action = new CallFunc();
  action->function_ = function;
  action->autorelease();
  return action;
}

CallFunc* CallFunc::clone() const { return CallFunc::create(function_); }

void CallFunc::update(float) {
  // Calling an empty std::function would throw, so an action without a function does nothing.
  if (function_) function_();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
  auto* action = new CallFuncN();
  action->function_ = function;
  action->autorelease();
  return action;
}

CallFuncN* CallFuncN::clone() const { return CallFuncN::create(function_); }

void CallFuncN::update(float) {
  if (function_) function_(target_);
}

RemoveSelf* RemoveSelf::create() {
  auto* action = new RemoveSelf();
  action->autorelease();
  return action;
}

RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(); }

void RemoveSelf::update(float) {
  // This can end the action that is running this one, which is why the containers look at target_
  // again after a part's update.
  if (target_) target_->removeFromParentAndCleanup(true);
}

Show* Show::create() {
  auto* action = new Show();
  action->autorelease();
  return action;
}

Show* Show::clone() const { return Show::create(); }

void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
  auto* action = new Hide();
  action->autorelease();
  return action;
}

Hide* Hide::clone() const { return Hide::create(); }

void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

}  // namespace engine
