/*
 * Counts time down and shows the remaining share as a bar over a background. Each update takes the
 * frame's time off time_left and either redraws the bar or, at zero, resets and calls the
 * callback. allowed_time is the full length the percentage is measured against, while start_time
 * keeps the original length for the halvings.
 */
#include "level/timer_bar.h"

#include "engine/actions/progress_to.h"
#include "engine/core/progress_timer.h"
#include "engine/core/sprite.h"
#include "progress/achievement_manager.h"
#include "presentation/asset_manager.h"

TimerBar* TimerBar::create() {
  auto* bar = new TimerBar();
  return engine::autoreleaseIfInitialised(bar, bar->init());
}

bool TimerBar::init() {
  if (!engine::Node::init()) return false;
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  background = engine::Sprite::create(SM("timerBG"));
  engine::Sprite* foreground = engine::Sprite::create(SM("timerFG"));
  // A theme without the pictures still gets a working countdown.
  if (!background) background = engine::Sprite::create();
  if (!foreground) foreground = engine::Sprite::create();
  bar = engine::ProgressTimer::create(foreground);
  if (!bar) return false;
  bar->setType(engine::ProgressTimer::Type::BAR);
  // Anchored at x = 0 and changing only along x, the bar shrinks towards its left edge.
  bar->setMidpoint(engine::Vec2(0, 0));
  bar->setBarChangeRate(engine::Vec2(1, 0));
  bar->setPercentage(100);
  addChild(background, 4);
  addChild(bar, 5);
  const engine::Size size = background->getContentSize();
  set_dimensions(size.width, size.height);
  return true;
}

// Also restarts the countdown, so a restored time has to be set after this.
void TimerBar::set_allowed_time(float t) { allowed_time = start_time = time_left = t; }

void TimerBar::reset() {
  if (bar_mode != PER_MOVE) return;
  time_left = allowed_time;
  bar->stopAllActions();
  bar->runAction(engine::ProgressTo::create(0.2f, 100));
}

void TimerBar::reduce_timer_time(int halvings) {
  if (bar_mode != PER_MOVE) return;
  // Halving step by step stops at the floor, so no power of two is ever formed: the 1,550th swap
  // would overflow it and the division would be by zero.
  float t = start_time;
  // Starts from start_time on every call, so halvings is a total: from 32, 3 gives 4, 6 gives 0.5,
  // and 7 still gives 0.5.
  for (int i = 0; i < halvings && t > minimumAllowedTime; ++i) t /= 2.0f;
  allowed_time = t < minimumAllowedTime ? minimumAllowedTime : t;
  if (allowed_time <= 1.1f) AchievementManager::get_instance()->unlock("Pressure");
  if (allowed_time <= 0.51f) AchievementManager::get_instance()->unlock("Pressure2");
}

void TimerBar::update(float dt) {
  time_left -= dt;
  if (time_left <= 0) {
    // Before the callback, so a per-move callback finds the time full. In whole-game mode this
    // does nothing and time_left stays at or below zero, so a further update calls back again.
    reset();
    callback();
  } else {
    update_percentage();
  }
}

void TimerBar::update_percentage() {
  bar->setPercentage(allowed_time > 0 ? time_left / allowed_time * 100.0f : 0.0f);
}

void TimerBar::set_dimensions(float w, float h) {
  setContentSize(engine::Size(w, h));
  background->scaleLoose(w, h);
  bar->scaleLoose(w, h);
  background->setPosition(w / 2, h / 2);
  bar->setPosition(w / 2, h / 2);
}
