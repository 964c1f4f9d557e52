#include "level/header_top_labels.h"

#include <algorithm>

#include "engine/core/label.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"
#include "scoring/score_calculator.h"

engine::Label* create_header_label(const std::string& text, const std::string& colour_key) {
  engine::Label* label = engine::Label::createWithTTF(text, AssetManager::get_instance()->font(),
                                                      static_cast<float>(font_size()));
  if (!label) return nullptr;
  label->setTextColor(GET_THEME_COLOR(colour_key));
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return label;
}

HeaderTopLabels* HeaderTopLabels::create(ScoreCalculator* calculator) {
  auto* labels = new HeaderTopLabels(calculator);
  const bool initialised = labels->init() && labels->init_labels();
  return engine::autoreleaseIfInitialised(labels, initialised);
}

bool HeaderTopLabels::init_labels() {
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  swapped_label = create_header_label(" ", "headerTopLabels");
  types_label = create_header_label("Types: " + std::to_string(calculator->number_of_types),
                                    "headerTopLabels");
  if (!swapped_label || !types_label) return false;
  addChild(swapped_label);
  addChild(types_label);
  items = {swapped_label, types_label};
  return true;
}

void HeaderTopLabels::enable_multiplier() {
  if (multiplier_label) return;
  multiplier_label = create_header_label(" ", "headerTopLabels");
  if (!multiplier_label) return;
  addChild(multiplier_label);
  items.push_back(multiplier_label);
}

void HeaderTopLabels::update_strings() {
  swapped_label->setString("Swapped: " + std::to_string(calculator->swapped) + " ");
  types_label->setString("Types: " + std::to_string(calculator->number_of_types));
  if (multiplier_label) {
    std::string text = "Multiplier: " + std::to_string(calculator->multiplier);
    if (calculator->user_multiplier != 0) {
      text += "+" + std::to_string(calculator->user_multiplier);
    }
    multiplier_label->setString(text + " ");
  }
}

float HeaderTopLabels::string_width() const {
  if (multiplier_label) {
    return swapped_label->width() + types_label->width() + multiplier_label->width() + 2 * gap_x;
  }
  return std::max(swapped_label->width(), types_label->width());
}

namespace {
// The part of the header's height at its top and at its bottom that its panel's frame takes.
constexpr float kFrameInset = 0.05f;
// The share of the header's width a line of the top labels may take.
constexpr float kRowShare = 0.8f;
}  // namespace

bool HeaderTopLabels::line_too_wide() const {
  const float room = kRowShare * getContentSize().width;
  return string_width() > room + 0.5f;
}

float HeaderTopLabels::scale_constant_height(float h, float w, float gap_y_, float gap_x_,
                                             int count_) {
  gap_y = gap_y_;
  gap_x = gap_x_;
  count = count_;
  float widest = 0;
  float tallest = 0;
  for (engine::Label* label : items) {
    widest = std::max(widest, label->originalWidth());
    tallest = std::max(tallest, label->originalHeight());
  }
  if (widest <= 0 || tallest <= 0) return 0;
  // Every line of the header shares its height: the header's other items and this block's own
  // lines (one with the multiplier between, else two). The panel's frame keeps an inset clear
  // above the first line and below the last.
  const float own_lines = multiplier_label ? 1.0f : 2.0f;
  const float slots = static_cast<float>(std::max(count, 0)) + own_lines;
  const float inset = kFrameInset * h;
  const float per_slot = (h - 2 * inset - gap_y * (slots - 1)) / slots;
  // Each of the header's lines is as tall as its share of the height allows; the header's other
  // items are sized to that line height. The counters themselves may be smaller: their line (the
  // row of three with its gaps, or the wider label of the two rows) takes at most kRowShare of the
  // width, however wide the theme's font. They stay centred in their own slot, so the column
  // keeps its places, and a wide row shrinks only the small counters, not the score under them.
  float text = widest;
  float room = kRowShare * (w / 0.25f);
  if (multiplier_label) {
    text = 0;
    for (engine::Label* label : items) text += label->originalWidth();
    room -= 2 * gap_x;
  }
  const float slot_scale = per_slot / tallest;
  float scale = slot_scale;
  if (room > 0) scale = std::min(scale, room / text);
  for (engine::Label* label : items) label->setScale(scale);
  line_height = slot_scale * tallest;
  const float height = multiplier_label ? line_height : 2 * line_height + gap_y;
  setContentSize(engine::Size(w / 0.25f, height));
  update_position();
  return line_height;
}

void HeaderTopLabels::update_position() {
  const engine::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
  if (multiplier_label) {
    multiplier_label->setPosition(centre);
    swapped_label->positionLeftOf(multiplier_label, gap_x);
    types_label->positionRightOf(multiplier_label, gap_x);
  } else {
    swapped_label->setPosition(centre.x, centre.y + (line_height + gap_y) / 2);
    types_label->setPosition(centre.x, centre.y - (line_height + gap_y) / 2);
  }
}
