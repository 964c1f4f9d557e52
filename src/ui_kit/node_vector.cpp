/*
 * Measures, scales, places and moves a list of nodes as one group. The largest and total measures
 * feed the other methods: scaling to a common factor uses the original sizes, while placing uses
 * the current ones. Scale the group before placing it, because a later change of size leaves the
 * positions computed from the old sizes. The order of the list decides the order in a column or
 * row.
 */
#include "ui_kit/node_vector.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/core/node.h"

float NodeVector::largest_width() const {
  // Starting from zero makes an empty list measure 0, as in the other measures below.
  float result = 0;
  for (engine::Node* n : nodes_) result = std::max(result, n->width());
  return result;
}

float NodeVector::largest_height() const {
  float result = 0;
  for (engine::Node* n : nodes_) result = std::max(result, n->height());
  return result;
}

float NodeVector::largest_original_width() const {
  float result = 0;
  for (engine::Node* n : nodes_) result = std::max(result, n->originalWidth());
  return result;
}

float NodeVector::largest_original_height() const {
  float result = 0;
  for (engine::Node* n : nodes_) result = std::max(result, n->originalHeight());
  return result;
}

float NodeVector::total_width() const {
  float result = 0;
  for (engine::Node* n : nodes_) result += n->width();
  return result;
}

float NodeVector::total_height() const {
  float result = 0;
  for (engine::Node* n : nodes_) result += n->height();
  return result;
}

void NodeVector::scale_by_height(float height) {
  for (engine::Node* n : nodes_) n->scaleByHeight(height);
}

void NodeVector::scale_by_height(float height, float max_width) {
  for (engine::Node* n : nodes_) n->scaleByHeight(height, max_width);
}

void NodeVector::scale_by_width(float width) {
  for (engine::Node* n : nodes_) n->scaleByWidth(width);
}

void NodeVector::scale_by_width(float width, float max_height) {
  for (engine::Node* n : nodes_) n->scaleByWidth(width, max_height);
}

// The height left after gaps and padding is divided by the slots. Three nodes and three slots in
// an area 340 high, with gap 10 and vertical padding 10, get (340 - 20 - 20) / 3 = 100 each, and
// the width limit may make a node smaller.
void NodeVector::scale_uniform(const engine::Size& area, float gap, const engine::Size& padding,
                               int slots) {
  const float n = static_cast<float>(nodes_.size());
  const float height = (area.height - gap * (n - 1) - 2 * padding.height) / slots;
  scale_by_height(height, area.width - 2 * padding.width);
}

void NodeVector::scale_uniform(const engine::Size& area, float gap, const engine::Size& padding) {
  scale_uniform(area, gap, padding, static_cast<int>(nodes_.size()));
}

void NodeVector::scale_uniform_horizontal(const engine::Size& area, float gap,
                                          const engine::Size& padding) {
  const float n = static_cast<float>(nodes_.size());
  const float width = (area.width - gap * (n - 1) - 2 * padding.width) / n;
  scale_by_width(width, area.height - 2 * padding.height);
}

float NodeVector::scale_constant_height(float area, float width, float gap, float padding,
                                        int slots) {
  // Starts with the scale at which the widest node exactly fills the width.
  float s = width / largest_original_width();
  const float per_slot = (area - gap * (slots - 1) - 2 * padding) / slots;
  for (engine::Node* n : nodes_) {
    // One node too tall for its slot is enough to switch the whole group to the scale at which the
    // tallest node fits. With 100 per slot, width 200, a widest node of 100 and a tallest of 80,
    // the scale starts at 2, but 80 * 2 is over 100, so it becomes 1.25 and the method returns
    // 100.
    if (n->originalHeight() * s > per_slot) {
      s = per_slot / largest_original_height();
      break;
    }
  }
  for (engine::Node* n : nodes_) n->setScale(s);
  return s * largest_original_height();
}

void NodeVector::position_around_point_vertical(const engine::Vec2& p, float gap) {
  if (nodes_.empty()) return;
  const float n = static_cast<float>(nodes_.size());
  // The first node hangs from the top of the column, half the total height above p, and the others
  // follow below it. Heights of 40 and 60 with a gap of 10 make 110, so the column starts 55 above
  // p.
  nodes_[0]->positionBelow(engine::Vec2(p.x, p.y + (total_height() + gap * (n - 1)) * 0.5f), 0);
  for (std::size_t i = 1; i < nodes_.size(); ++i) nodes_[i]->positionBelow(nodes_[i - 1], gap);
}

void NodeVector::position_around_point_horizontal(const engine::Vec2& p, float gap) {
  if (nodes_.empty()) return;
  const float n = static_cast<float>(nodes_.size());
  // Mirrors the column: the first node ends at the right edge of the row, half the total width
  // from p, and each next one goes to the left of the one before.
  nodes_[0]->positionLeftOf(engine::Vec2(p.x + (total_width() + gap * (n - 1)) * 0.5f, p.y), 0);
  for (std::size_t i = 1; i < nodes_.size(); ++i) nodes_[i]->positionLeftOf(nodes_[i - 1], gap);
}

void NodeVector::position_vertical(const engine::Size& area, float gap) {
  position_around_point_vertical(engine::Vec2(area.width * 0.5f, area.height * 0.5f), gap);
}

void NodeVector::position_horizontal(const engine::Size& area, float gap) {
  position_around_point_horizontal(engine::Vec2(area.width * 0.5f, area.height * 0.5f), gap);
}

void NodeVector::run_action(engine::FiniteTimeAction* action) {
  if (action == nullptr) return;
  // Each node gets its own clone, so the action passed in is not itself run by this call.
  for (engine::Node* n : nodes_) n->runAction(action->clone());
}

void NodeVector::move_up(float d) {
  for (engine::Node* n : nodes_) n->moveUp(d);
}

void NodeVector::move_down(float d) {
  for (engine::Node* n : nodes_) n->moveDown(d);
}

void NodeVector::move_left(float d) {
  for (engine::Node* n : nodes_) n->moveLeft(d);
}

void NodeVector::move_right(float d) {
  for (engine::Node* n : nodes_) n->moveRight(d);
}
