/*
 * Lays out one line of statistics from one or two labels. Every creator goes through
 * create_with_string, and an empty value text is what turns the line into a title with no value
 * label. update_size fits the labels to the line and then calls update_position, since placement
 * depends on their final widths.
 */
#include "ui_kit/stat_item.h"

#include "engine/core/label.h"
#include "presentation/asset_manager.h"
#include "presentation/theme.h"

namespace {

engine::Label* stats_label(const std::string& text, const engine::Vec2& anchor) {
  engine::Label* label = engine::Label::createWithTTF(text, AssetManager::get_instance()->font(),
                                                      static_cast<float>(font_size()));
  if (label == nullptr) return nullptr;
  label->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("statsText"), 255));
  label->setAnchorPoint(anchor);
  return label;
}

}  // namespace

StatItem* StatItem::create_with_string(const std::string& name_text, const std::string& value_text,
                                       NodeVector* out, const engine::Size& size,
                                       const engine::Vec2& padding) {
  // Anchored at its left end, the value at its right, so each grows towards the middle.
  engine::Label* name = stats_label(name_text, engine::Vec2(0, 0.5f));
  if (name == nullptr) return nullptr;
  auto* item = new StatItem();
  if (!engine::autoreleaseIfInitialised(item, item->init_item(name, value_text, size, padding))) {
    return nullptr;
  }
  if (out != nullptr) out->push_back(item);
  return item;
}

bool StatItem::init_item(engine::Label* name_label, const std::string& value_text,
                         const engine::Size& size, const engine::Vec2& padding) {
  if (!MyNode::init()) return false;
  name = name_label;
  addChild(name);
  if (!value_text.empty()) {
    value = stats_label(value_text, engine::Vec2(1, 0.5f));
    // A value that was asked for but could not be made fails the whole item, rather than passing
    // it off as a title.
    if (value == nullptr) return false;
    addChild(value);
  }
  content_size_ = size_ = name->getContentSize();
  // Without a given size the line takes the name label's natural size.
  if (size.width != 0 || size.height != 0) size_ = size;
  if (padding.x != 0 || padding.y != 0) {
    set_padding(padding.x, padding.y);
  } else {
    // No padding is set on this path, so the first layout is started directly.
    update_size();
  }
  return true;
}

StatItem* StatItem::create_empty(NodeVector* out, const engine::Size& size,
                                 const engine::Vec2& padding) {
  // The blanks are deliberate: a space is not empty, so the item still gets a value label and is
  // laid out as a pair.
  return create_with_string(" ", " ", out, size, padding);
}

StatItem* StatItem::create_title(const std::string& name, NodeVector* out, const engine::Size& size,
                                 const engine::Vec2& padding) {
  return create_with_string(name, "", out, size, padding);
}

void StatItem::update_size() {
  // For a line of 400 by 60 with padding 10 and 5, the name gets a height of 50 and at most 385 of
  // width. The value then matches the name's height within at most 185.
  name->scaleByHeight(size_.height - 2 * padding_.y, size_.width - 1.5f * padding_.x);
  if (value != nullptr) {
    value->scaleByHeight(name->height(), size_.width * 0.5f - 1.5f * padding_.x);
    // Name and value share the line: a long name in a wide font at a large text size gets
    // smaller rather than run into its value.
    const float room = size_.width - 3 * padding_.x - value->width();
    // Three paddings are kept: left, right and between. In that line a value 120 wide leaves 250,
    // so a name of 300 is narrowed to 250 and the value is refitted to the name's new height.
    if (name->width() > room) {
      name->scaleByHeight(name->height(), room);
      value->scaleByHeight(name->height(), size_.width * 0.5f - 1.5f * padding_.x);
    }
  }
  update_position();
}

void StatItem::update_position() {
  if (value == nullptr) {
    // The name is anchored on its left; centring means half its width left of the middle.
    name->setPosition(engine::Vec2(position_.x - name->width() * 0.5f, position_.y));
    return;
  }
  name->positionRightOf(leftCenter(), padding_.x);
  value->positionLeftOf(rightCenter(), padding_.x);
}
