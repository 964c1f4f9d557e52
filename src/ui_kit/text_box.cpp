/*
 * Wraps a shrinking label in a box of fixed size. The creator builds the label first and hands it
 * to init_with, which styles it and takes its natural size; set_values then stores the box and
 * line height and calls update_size, which fits the text.
 */
#include "ui_kit/text_box.h"

#include "engine/core/label.h"
#include "presentation/asset_manager.h"
#include "ui_kit/layer_functions.h"
#include "presentation/theme.h"

TextBox* TextBox::create(const std::string& text, bool wrap, NodeVector* out) {
  engine::Label* label = engine::Label::createWithTTF(text, AssetManager::get_instance()->font(),
                                                      static_cast<float>(font_size()));
  if (label == nullptr) return nullptr;
  auto* box = new TextBox();
  if (!engine::autoreleaseIfInitialised(box, box->init_with(label, wrap))) return nullptr;
  if (out != nullptr) out->push_back(box);
  return box;
}

bool TextBox::init_with(engine::Label* text_label, bool wrap) {
  if (!MyNode::init()) return false;
  label = text_label;
  label->setOverflow(engine::Label::Overflow::SHRINK);
  label->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("otherText"), 255));
  label->enableWrap(wrap);
  addChild(label);
  content_size_ = label->getContentSize();
  size_ = content_size_;
  return true;
}

void TextBox::set_values(float width, float height, float given_line_height) {
  size_ = engine::Size(width, height);
  // The font factor is applied once here, so update_size can run again without multiplying it in
  // twice.
  line_height = given_line_height * font_factor();
  update_size();
}

void TextBox::set_values_percentage(float width, float height, float fraction) {
  set_values(width, height, fraction * height);
}

void TextBox::update_size() {
  // Measured without the old box, so sizing twice gives the same text size as sizing once.
  label->setDimensions(0, 0);
  label->scaleByHeight(line_height * static_cast<float>(label->getStringNumLines()));
  const float scale = label->getScale();
  // Dimensions are set before the label's scale applies, hence the division: a box 200 wide at
  // scale 0.5 needs 400.
  if (scale > 0) label->setDimensions(size_.width / scale, size_.height / scale);
}

void TextBox::update_position() { label->setPosition(position_); }
