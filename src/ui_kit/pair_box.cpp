/*
 * Joins two nodes into one widget by making them its children and measuring them together. The
 * pair's natural size comes from the parts' original sizes, and scaling the widget gives both
 * parts the same height before they are placed around its position.
 */
#include "ui_kit/pair_box.h"

#include <algorithm>

#include "ui_kit/layer_functions.h"

PairBox* PairBox::create(engine::Node* a, engine::Node* b, float gap, NodeVector* out) {
  if (a == nullptr || b == nullptr) return nullptr;
  auto* box = new PairBox();
  if (!engine::autoreleaseIfInitialised(box, box->init_pair(a, b, gap))) return nullptr;
  if (out != nullptr) out->push_back(box);
  return box;
}

bool PairBox::init_pair(engine::Node* first, engine::Node* second, float space) {
  if (!MyNode::init()) return false;
  a = first;
  b = second;
  gap = space;
  addChild(a);
  addChild(b);
  update_content_size();
  size_ = content_size_;
  return true;
}

void PairBox::update_content_size() {
  // Both parts at one height: the pair's natural size is the two widths at the taller height.
  const float height = std::max(a->originalHeight(), b->originalHeight());
  // Each width is converted to the common height, and a part without height counts as zero width
  // to avoid dividing by zero. Parts of 50x50 and 200x100 with gap 10 give 100 + 200 + 10 = 310 by
  // 100.
  const float width =
      (a->originalHeight() > 0 ? a->originalWidth() * height / a->originalHeight() : 0) +
      (b->originalHeight() > 0 ? b->originalWidth() * height / b->originalHeight() : 0) + gap;
  content_size_ = engine::Size(width, height);
}

void PairBox::update_size() {
  a->scaleByHeight(size_.height - padding_.y);
  b->scaleByHeight(size_.height - padding_.y);
}

void PairBox::update_position() { position_around_point_horizontal(a, position_, b, gap); }
