/*
 * Shows a label inside a scroll view and keeps its scale, wrapping and alignment in step with the
 * box. update_size settles the text's scale and the container's size, and update_position then
 * places the label within that container, so the order matters. Changes of text or fitting run
 * both; a change of alignment needs only the second.
 */
#include "ui_kit/scrollable_text_box.h"

#include "engine/core/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "presentation/asset_manager.h"
#include "ui_kit/layer_functions.h"

ScrollableTextBox* ScrollableTextBox::create(const std::string& text, float padding_y,
                                             NodeVector* out) {
  auto* box = new ScrollableTextBox();
  if (!engine::autoreleaseIfInitialised(box, box->init_box(text, padding_y))) return nullptr;
  // The list receives the box only after it initialised, so it gets no half-built entries.
  if (out != nullptr) out->push_back(box);
  return box;
}

bool ScrollableTextBox::init_box(const std::string& text, float padding_y) {
  label = engine::Label::createWithTTF(text, AssetManager::get_instance()->font(),
                                       static_cast<float>(font_size()));
  if (label == nullptr) return false;
  label->setOverflow(engine::Label::Overflow::SHRINK);
  scroll_view = engine::ui::ScrollView::create();
  scroll_view->setContentSize(engine::Size(400, 400));
  scroll_view->setScrollBarEnabled(false);
  scroll_view->setBounceEnabled(true);
  scroll_view->setSwallowTouches(false);
  scroll_view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  scroll_view->getInnerContainer()->addChild(label);
  addChild(scroll_view);
  content_size_ = size_ = engine::Size(400, 400);
  padding_.y = padding_y;
  // A starting line height of a tenth of the box, 40 before the font factor, until set_values
  // gives another.
  line_height = size_.height * 0.1f * font_factor();
  return true;
}

// Pass the line height without the font factor, which is applied here. Only the size is refreshed;
// placing the label is left to update_position.
void ScrollableTextBox::set_values(float width, float height, float given_line_height) {
  line_height = given_line_height * font_factor();
  scroll_view->setContentSize(engine::Size(width, height));
  size_ = engine::Size(width, height);
  update_size();
}

void ScrollableTextBox::update_size() {
  label->scaleByHeight(static_cast<float>(label->getStringNumLines()) * line_height);
  const float scale = label->getScale();
  // The wrap width is in the label's own unscaled units: a box 300 wide at scale 0.5 allows lines
  // of 600. A scale of zero would divide by zero, so wrapping is then left alone.
  if (scale > 0) label->setMaxLineWidth(size_.width / scale);
  if (fit_to_box) shrink_into_box();
  scroll_view->setInnerContainerSize(engine::Size(size_.width, label->height()));
}

// Smaller lines wrap into more of them, so the size is found by steps rather than in one go.
void ScrollableTextBox::shrink_into_box() {
  // Works on a copy, so line_height keeps the wanted size and a later, shorter text can start from
  // it again.
  float lines = line_height;
  // Each step takes off 5%: 40 becomes 38, then 36.1. The limit of 40 steps stops at about 13% of
  // the starting height even if the text still does not fit.
  for (int step = 0; step < 40 && label->height() > size_.height && lines > 1; ++step) {
    lines *= 0.95f;
    label->scaleByHeight(static_cast<float>(label->getStringNumLines()) * lines);
    const float scale = label->getScale();
    if (scale > 0) label->setMaxLineWidth(size_.width / scale);
    // The new wrap width may have changed the number of lines, so the height is set again from the
    // fresh count before the loop tests it.
    label->scaleByHeight(static_cast<float>(label->getStringNumLines()) * lines);
  }
}

void ScrollableTextBox::set_fit_to_box(bool fit) {
  fit_to_box = fit;
  update_size();
  update_position();
}

void ScrollableTextBox::update_position() {
  scroll_view->setPosition(position_);
  // Read back from the scroll view rather than taken from the label, so placement follows the size
  // the view really has.
  const engine::Size container = scroll_view->getInnerContainerSize();
  static constexpr engine::TextVAlignment kVertical[] = {
      engine::TextVAlignment::TOP, engine::TextVAlignment::CENTER, engine::TextVAlignment::BOTTOM};
  static constexpr engine::TextHAlignment kHorizontal[] = {
      engine::TextHAlignment::LEFT, engine::TextHAlignment::CENTER, engine::TextHAlignment::RIGHT};
  // The enum values index these tables, so their order must stay the same. This aligns the lines
  // within the label; the switches below place the label itself.
  label->setAlignment(kHorizontal[horizontal_align], kVertical[vertical_align]);
  switch (vertical_align) {
    case TOP:
      label->positionBelow(container.height, 0);
      break;
    case CENTER:
      label->setPositionY(container.height * 0.5f);
      break;
    case BOTTOM:
      label->positionAbove(0.0f, 0);
      break;
  }
  switch (horizontal_align) {
    case LEFT:
      label->positionRightOf(0.0f, 0);
      break;
    case MIDDLE:
      label->setPositionX(container.width * 0.5f);
      break;
    case RIGHT:
      label->positionLeftOf(container.width, 0);
      break;
  }
}

void ScrollableTextBox::setString(const std::string& text) {
  label->setString(text);
  update_size();
  update_position();
}

void ScrollableTextBox::set_vertical_align(VerticalAlign align) {
  vertical_align = align;
  update_position();
}

void ScrollableTextBox::set_horizontal_align(HorizontalAlign align) {
  horizontal_align = align;
  update_position();
}
