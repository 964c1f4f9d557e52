#include "ui_kit/stat_list.h"

#include "engine/core/label.h"
#include "ui_kit/stat_item.h"

StatList* StatList::create(const std::vector<StatItem*>& items, const engine::Size& item_size,
                           const engine::Vec2& item_padding, NodeVector* out) {
  StatList* list = create(items, out);
  list->set_stat_item_dimensions_and_padding(item_size, item_padding);
  return list;
}

StatList* StatList::create(const std::vector<StatItem*>& items, NodeVector* out) {
  auto* list = new StatList();
  if (!engine::autoreleaseIfInitialised(list, list->init_list(items))) return nullptr;
  if (out != nullptr) out->push_back(list);
  return list;
}

bool StatList::init_list(const std::vector<StatItem*>& list_items) {
  if (!MyNode::init()) return false;
  items = list_items;
  float height = 0;
  float width = 0;
  for (StatItem* item : items) {
    addChild(item);
    height += item->height();
    if (item->width() > width) width = item->width();
  }
  content_size_ = size_ = engine::Size(width, height);
  if (!items.empty()) item_size = items.front()->get_size();
  return true;
}

void StatList::resize_items() {
  for (StatItem* item : items) {
    item->set_size(item_size);
    item->set_padding(item_padding.x, item_padding.y);
  }
  // The rows read as one table: a row whose caption had to shrink to share its line with its
  // value (a long caption in a wide font) sets the text height of every row. Titles keep theirs.
  float common = 0;
  for (StatItem* item : items) {
    if (item->get_value() == nullptr) continue;
    const float h = item->get_name()->height();
    if (h > 0 && (common == 0 || h < common)) common = h;
  }
  for (StatItem* item : items) {
    if (item->get_value() == nullptr || item->get_name()->height() <= common) continue;
    item->get_name()->scaleByHeight(common);
    item->get_value()->scaleByHeight(common);
    item->update_position();
  }
  update_position();
}

void StatList::set_dimensions_and_padding(const engine::Size& size, const engine::Vec2& padding) {
  size_ = content_size_ = size;
  const float n = items.empty() ? 1.0f : static_cast<float>(items.size());
  item_size = engine::Size(size.width, size.height / n);
  item_padding = padding;
  resize_items();
}

void StatList::set_stat_item_dimensions_and_padding(const engine::Size& given,
                                                    const engine::Vec2& padding) {
  item_size = given;
  item_padding = padding;
  size_ = content_size_ =
      engine::Size(given.width, static_cast<float>(items.size()) * given.height);
  resize_items();
}

void StatList::update_size() {
  // The carrier node itself is never scaled, so its engine scale is 1 unless a screen scaled
  // it directly; sizes follow it in that case.
  const float sx = engine::Node::getScaleX();
  const float sy = engine::Node::getScaleY();
  size_ = engine::Size(size_.width * sx, size_.height * sy);
  item_size = engine::Size(item_size.width * sx, item_size.height * sy);
  item_padding = engine::Vec2(item_padding.x * sx, item_padding.y * sy);
  resize_items();
}

void StatList::update_position() {
  engine::Node* previous = nullptr;
  for (StatItem* item : items) {
    if (previous == nullptr) {
      item->positionBelow(centerTop(), 0);
    } else {
      item->positionBelow(previous, 0);
    }
    previous = item;
  }
}
