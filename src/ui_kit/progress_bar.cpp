/*
 * Draws a horizontal bar over a background, with an optional label that shows either the
 * percentage or a count of full fills. The timer holds the current percentage and the widget holds
 * the count, which grows as an animated fill passes the end of the bar. Whether a label exists
 * also decides the layout: with one, the bar and the text share the height; without one, the bar
 * takes it all.
 */
#include "ui_kit/progress_bar.h"

#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/progress_to.h"
#include "engine/core/label.h"
#include "engine/core/progress_timer.h"
#include "engine/core/sprite.h"
#include "presentation/asset_manager.h"
#include "ui_kit/layer_functions.h"

ProgressBar* ProgressBar::create(float fraction, const std::string& label_prefix, LabelMode mode,
                                 int full_fills, NodeVector* out) {
  engine::Sprite* background = engine::Sprite::create(SM("progressBG"));
  engine::ProgressTimer* bar =
      engine::ProgressTimer::create(engine::Sprite::create(SM("progressFG")));
  // Both parts are checked before the widget is allocated, so a missing picture ends the creation
  // early.
  if (background == nullptr || bar == nullptr) return nullptr;
  auto* result = new ProgressBar();
  if (!engine::autoreleaseIfInitialised(
          result, result->init_progress(background, bar, fraction, label_prefix, mode, full_fills))) {
    return nullptr;
  }
  if (out != nullptr) out->push_back(result);
  return result;
}

bool ProgressBar::init_progress(engine::Sprite* back, engine::ProgressTimer* timer, float fraction,
                                const std::string& label_prefix, LabelMode label_mode,
                                int fills) {
  if (!MyNode::init()) return false;
  background = back;
  bar = timer;
  mode = label_mode;
  prefix = label_prefix;
  full_fills = fills;
  bar->setType(engine::ProgressTimer::Type::BAR);
  bar->setMidpoint(engine::Vec2(0, 0));
  // The midpoint at the left and a change rate on x alone make the bar grow from left to right at
  // full height.
  bar->setBarChangeRate(engine::Vec2(1, 0));
  bar->setPercentage(fraction * 100);
  addChild(background);
  addChild(bar, 1);
  if (mode != NONE) {
    // In the theme's text colour: plain white is lost on the light themes' backgrounds.
    label = create_label("", "otherText", this);
    if (label == nullptr) return false;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    update_label();
  }
  // The background's natural size becomes the widget's size, and it must be set before
  // update_size() scales the children from it.
  content_size_ = size_ = background->getContentSize();
  update_size();
  return true;
}

void ProgressBar::update_label() {
  if (label == nullptr) return;
  if (mode == FULL_FILLS) label->setString(prefix + std::to_string(full_fills));
  if (mode == PERCENTAGE) label->setString(prefix + std::to_string(bar->getPercentage()));
}

// Takes a fraction, so 0.25 becomes 25. get_percentage() returns the 0 to 100 scale, so its result
// belongs in set_percentage_100(), not here.
void ProgressBar::set_percentage(float fraction) { bar->setPercentage(fraction * 100); }

void ProgressBar::set_percentage_100(float percentage) { bar->setPercentage(percentage); }

float ProgressBar::get_percentage() const { return bar->getPercentage(); }

void ProgressBar::increment_full_fills() {
  ++full_fills;
  if (mode == FULL_FILLS) update_label();
}

void ProgressBar::fill_with_animation(float fraction, int fills) {
  std::vector<engine::FiniteTimeAction*> steps;
  // Each full fill runs to 100, then empties the bar and counts it, so the next one starts from
  // zero. With fraction 0.3 and two fills the bar runs to 100 twice and then to 30, in three steps
  // of one second, and the count rises by 2. With no fills only the last step runs.
  for (int i = 0; i < fills; ++i) {
    steps.push_back(engine::ProgressTo::create(1, 100));
    steps.push_back(engine::CallFunc::create([this] {
      bar->setPercentage(0);
      increment_full_fills();
    }));
  }
  steps.push_back(engine::ProgressTo::create(1, fraction * 100));
  bar->runAction(engine::Sequence::create(steps));
  if (mode == PERCENTAGE) update_label();
}

void ProgressBar::update_size() {
  if (label != nullptr) {
    // Bar and background get the same height and width limit so that they keep covering each
    // other. At a height of 40 with a label, each of the two rows is 20 high.
    background->scaleByHeight(size_.height * 0.5f, size_.width);
    bar->scaleByHeight(size_.height * 0.5f, size_.width);
    label->scaleByHeight(size_.height * 0.5f, size_.width);
  } else {
    background->scaleByHeight(size_.height, size_.width);
    bar->scaleByHeight(size_.height, size_.width);
  }
}

void ProgressBar::update_position() {
  if (label != nullptr) {
    position_around_point_vertical(background, position_, label, 0);
    // The bar copies the background's position, which is known only after the background has been
    // stacked with the label.
    bar->setPosition(background->getPosition());
  } else {
    background->setPosition(position_);
    bar->setPosition(position_);
  }
}
