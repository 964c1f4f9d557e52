#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Node;
class FiniteTimeAction;
}  // namespace engine

// An ordered group of nodes that are scaled and placed together: a column of buttons, a row of
// switches. Widget factories append what they build to one, so a screen can lay a group out in
// one call. It holds plain pointers; the scene graph owns the nodes.
class NodeVector {
 public:
  NodeVector() = default;
  NodeVector(std::initializer_list<engine::Node*> nodes) : nodes_(nodes) {}

  void push_back(engine::Node* node) { nodes_.push_back(node); }
  std::size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  void clear() { nodes_.clear(); }
  engine::Node* operator[](std::size_t i) const { return nodes_[i]; }
  engine::Node* back() const { return nodes_.back(); }
  auto begin() const { return nodes_.begin(); }
  auto end() const { return nodes_.end(); }
  const std::vector<engine::Node*>& nodes() const { return nodes_; }

  float largest_width() const;
  float largest_height() const;
  float largest_original_width() const;
  float largest_original_height() const;
  float total_width() const;
  float total_height() const;

  void scale_by_height(float height);
  void scale_by_height(float height, float max_width);
  void scale_by_width(float width);
  void scale_by_width(float width, float max_height);
  // The nodes, stacked with gaps inside the padding, fill the area's height (n slots unless
  // given), each no wider than the area inside the padding.
  void scale_uniform(const engine::Size& area, float gap, const engine::Size& padding, int slots);
  void scale_uniform(const engine::Size& area, float gap, const engine::Size& padding);
  void scale_uniform_horizontal(const engine::Size& area, float gap, const engine::Size& padding);
  // One common scale for all: fit the width unless a slot's height is smaller. Returns the
  // tallest node's resulting height.
  float scale_constant_height(float area, float width, float gap, float padding, int slots);

  // A column centred on p, first node on top.
  void position_around_point_vertical(const engine::Vec2& p, float gap);
  // A row centred on p, running right to left: the first node is rightmost.
  void position_around_point_horizontal(const engine::Vec2& p, float gap);
  void position_vertical(const engine::Size& area, float gap);
  void position_horizontal(const engine::Size& area, float gap);

  void run_action(engine::FiniteTimeAction* action);
  void move_up(float d);
  void move_down(float d);
  void move_left(float d);
  void move_right(float d);

 private:
  std::vector<engine::Node*> nodes_;
};
