/*
 * Stacks the header's rows in a centred column and keeps their text, size and place in step with
 * the calculator. The background and top labels come first; enable_modules then adds the optional
 * rows. After that update_strings is the regular refresh: it rewrites the text, sizes again only
 * when a line has grown too wide, and lays out the column. A module that was not enabled stays
 * null, which turns the calls meant for it into no-ops.
 */
#include "level/header.h"

#include <algorithm>

#include "engine/actions/color_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "level/header_top_labels.h"
#include "scoring/score_calculator.h"
#include "presentation/asset_manager.h"
#include "progress/format_with_commas.h"
#include "presentation/theme.h"

namespace {
constexpr const char* kTimerKey = "header_timer";
}

Header* Header::create(ScoreCalculator* calculator) {
  auto* header = new Header(calculator);
  const bool initialised = header->init() && header->init_nodes();
  return engine::autoreleaseIfInitialised(header, initialised);
}

bool Header::init_nodes() {
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  background = engine::Sprite::create(SM("headerBG"));
  // An empty sprite stands in for a missing image, so the sizing and layout code can use
  // background without a null check.
  if (!background) background = engine::Sprite::create();
  addChild(background, -1);
  top_labels = HeaderTopLabels::create(calculator);
  if (!top_labels) return false;
  addChild(top_labels);
  // Added directly and not through add_item, so item_count covers only the rows besides the top
  // labels, which is what update_size passes on.
  items.push_back(top_labels);
  engine::Size size = background->getContentSize();
  if (size.width <= 0 || size.height <= 0) size = engine::Size(100, 100);
  set_dimensions(size.width, size.height);
  return true;
}

// A label that cannot be made (no readable font) leaves its module out of the header.
void Header::enable_modules(int mask) {
  // The order of these blocks is the order of the rows under the top labels: swaps, stage, score,
  // timer bar.
  if (check_for_module(mask, SWAPS)) {
    swaps_label = create_header_label(swaps_text + std::to_string(calculator->swaps_left),
                                      "headerSwapsLeftLabel");
    add_item(swaps_label);
  }
  if (check_for_module(mask, SWAPS_GAINED)) {
    swaps_gained_label = create_header_label(" ", "headerSwapsGainedLabelPositive");
    if (swaps_gained_label) {
      // Invisible until a flash fades it in. It is kept out of items, so it takes no row of its
      // own and update_position sets it beside the swaps label.
      swaps_gained_label->setOpacity(0);
      addChild(swaps_gained_label);
    }
  }
  if (check_for_module(mask, STAGE)) {
    stage_label = create_header_label(stage_text, "headerTopLabels");
    add_item(stage_label);
  }
  if (check_for_module(mask, SCORE)) {
    score_label = create_header_label(
        score_text + format_with_commas(static_cast<unsigned long long>(calculator->score)),
        "headerScoreLabel");
    add_item(score_label);
  }
  if (check_for_module(mask, MULTIPLIER)) top_labels->enable_multiplier();
  if (check_for_module(mask, BAR)) {
    timer_bar = TimerBar::create();
    add_item(timer_bar);
  }
  // Combined with the earlier mask, so modules may be enabled over several calls.
  enabled_modules |= mask;
  update_size();
  update_position();
}

void Header::add_item(engine::Node* item) {
  // Callers pass a failed creation straight in; dropping it here keeps null out of items, which
  // the layout loops dereference.
  if (!item) return;
  addChild(item);
  items.push_back(item);
  ++item_count;
}

void Header::set_stage(int stage) {
  if (stage_label) stage_label->setString(stage_text + std::to_string(stage));
}

void Header::update_strings() {
  top_labels->update_strings();
  if (score_label)
    score_label->setString(score_text +
                           format_with_commas(static_cast<unsigned long long>(calculator->score)));
  if (swaps_label) swaps_label->setString(swaps_text + std::to_string(calculator->swaps_left));
  // Once a count has been flashed the two sides are equal, so further refreshes let the running
  // fade finish.
  if (swaps_gained_label && calculator->swaps_left != swaps_flashed_from()) {
    flash_swaps_gained();
  }
  const float limit = 0.9f * getContentSize().width;
  // The counters also size again once their line passes its own share of the width (which is
  // less than the rest's): strings that grew since the last sizing would reach the panel's frame.
  if (top_labels->string_width() > limit || top_labels->line_too_wide() ||
      (score_label && score_label->width() > limit)) {
    update_size();
  }
  // Runs even when the size stayed the same, because new text can change a label's width and the
  // gained label sits at the right of the swaps label.
  update_position();
}

// The count the next flash is measured from: the one last shown while swap_changes and
// previous_swaps are unchanged since then, otherwise previous_swaps. With 10 before and 12 left
// the flash shows +2; if 13 are then left under the same change, it shows +1, not +3.
int Header::swaps_flashed_from() const {
  const bool flashed = calculator->swap_changes == flashed_change &&
                       calculator->previous_swaps == flashed_previous;
  return flashed ? flashed_swaps : calculator->previous_swaps;
}

// The swaps just gained or lost flash beside the swaps left; a new change restarts the flash.
// Drawing leaves the calculator as it is: the header remembers what it has shown.
void Header::flash_swaps_gained() {
  // Must come before the three assignments below: once they are made, swaps_flashed_from returns
  // swaps_left and the difference would be 0.
  const int difference = calculator->swaps_left - swaps_flashed_from();
  flashed_change = calculator->swap_changes;
  flashed_previous = calculator->previous_swaps;
  flashed_swaps = calculator->swaps_left;
  if (difference < 1) {
    // A negative number brings its own minus sign; the gain below has to add its plus.
    swaps_gained_label->setString(" " + std::to_string(difference));
    swaps_gained_label->setTextColor(GET_THEME_COLOR("headerSwapsGainedLabelNegative"));
  } else {
    swaps_gained_label->setString(" +" + std::to_string(difference));
    swaps_gained_label->setTextColor(GET_THEME_COLOR("headerSwapsGainedLabelPositive"));
  }
  // An earlier flash is stopped first, or two sequences would drive the opacity at once. The new
  // one lasts 1.5 seconds in all.
  swaps_gained_label->stopAllActions();
  swaps_gained_label->setOpacity(0);
  swaps_gained_label->runAction(engine::Sequence::create(engine::FadeIn::create(0.6f),
                                                         engine::DelayTime::create(0.5f),
                                                         engine::FadeOut::create(0.4f)));
}

float Header::get_time() const { return timer_bar ? timer_bar->get_current_time() : 0.0f; }

void Header::set_allowed_timer_time(float t) {
  if (timer_bar) timer_bar->set_allowed_time(t);
}

void Header::pause_timer() {
  if (!timer_bar) return;
  unschedule(kTimerKey);
  timer_active = false;
}

void Header::resume_timer() {
  // The flag makes repeated calls harmless: the update is scheduled once until pause_timer removes
  // it under the same key.
  if (!timer_bar || timer_active) return;
  schedule([this](float dt) { timer_bar->update(dt); }, kTimerKey);
  timer_active = true;
}

void Header::reset_timer() {
  if (!timer_bar) return;
  reduce_timer_time();
  timer_bar->reset();
}

void Header::set_timer_function(std::function<void()> callback) {
  if (timer_bar) timer_bar->set_function(std::move(callback));
}

void Header::set_time(float t) {
  if (!timer_bar) return;
  timer_bar->set_current_time(t);
  reduce_timer_time();
  update_strings();
}

void Header::set_bar_mode(TimerBar::BarModes mode) {
  if (timer_bar) timer_bar->set_bar_mode(mode);
}

void Header::reduce_timer_time() {
  // The reduction grows with the swaps made: 100 swapped pass 2.
  if (timer_bar) timer_bar->reduce_timer_time(calculator->swapped / 50);
}

void Header::set_dimensions(float w, float h) {
  setContentSize(engine::Size(w, h));
  // Sizes come before positions, since the layout adds up the rows' final heights.
  update_size();
  update_position();
}

void Header::update_size() {
  const float w = getContentSize().width;
  const float h = getContentSize().height;
  // Both paddings are used as plain fractions, without dividing by 100: 0.05 of a width of 400
  // gives a gap of 20.
  gap_x = ACTIVE_THEME()->get_value<float>("headerPaddingWPercentage") * w;
  gap_y = ACTIVE_THEME()->get_value<float>("headerPaddingHPercentage") * h;
  if (background->originalWidth() > 0 && background->originalHeight() > 0) {
    background->scaleLoose(w, h);
  }
  // The top labels settle the line height that the other rows take over, so they are scaled first,
  // and after the gaps they need.
  line_height = top_labels->scale_constant_height(h, w * 0.25f, gap_y, gap_x, item_count);
  for (engine::Label* label : {score_label, stage_label, swaps_label}) {
    if (label) label->scaleByHeight(line_height, 0.9f * w);
  }
  // Follows the loop above so that it copies the swaps label's final height.
  if (swaps_gained_label && swaps_label) swaps_gained_label->scaleByHeight(swaps_label->height());
  if (timer_bar) timer_bar->set_dimensions(0.75f * w, line_height);
}

void Header::update_position() {
  const engine::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
  background->setPosition(centre);
  top_labels->update_position();
  float total = 0;
  for (engine::Node* item : items) total += item->height();
  // One gap fewer than rows; items holds at least the top labels, so the subtraction cannot wrap.
  // Three rows of 20 with gaps of 5 total 70: in a header 100 high the column starts at 85, and
  // the rows' tops lie at 85, 60 and 35.
  total += gap_y * static_cast<float>(items.size() - 1);
  engine::Vec2 top(centre.x, centre.y + total / 2);
  for (engine::Node* item : items) {
    item->positionBelow(top, 0);
    top.y = item->bottomEdge() - gap_y;
  }
  // Comes last because it needs the swaps label's new position.
  if (swaps_gained_label && swaps_label) swaps_gained_label->positionRightOf(swaps_label, gap_x);
}
