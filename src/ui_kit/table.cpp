/*
 * Lays nodes out in a grid inside a given width. Every creator goes through build to init_table,
 * which adds the nodes as children, records their scales and largest size, then calls measure for
 * the row counts and update_position for the places. The creators that resize nodes do so before
 * build, because init_table takes the scales it finds as the base for later resizing. A later
 * update_size multiplies those bases by the table's factor and places the nodes again with the
 * same number per row.
 */
#include "ui_kit/table.h"

#include <algorithm>
#include <cmath>

Table* Table::create(const NodeVector& nodes, float width, const engine::Vec2& gap,
                     const engine::Vec2& padding) {
  return build(nodes, width, 0, gap, padding);
}

Table* Table::create(const NodeVector& nodes, float width, int per_row, const engine::Vec2& gap,
                     const engine::Vec2& padding) {
  const int fixed = std::max(1, per_row);
  // The copy holds the same node pointers, so scaling through it also resizes the nodes handed to
  // build.
  NodeVector scaled = nodes;
  // What the gaps and side padding leave is split evenly: width 330, three per row, gap 10 and
  // padding 5 give (330 - 20 - 10) / 3 = 100.
  scaled.scale_by_width((width - static_cast<float>(fixed - 1) * gap.x - 2 * padding.x) /
                        static_cast<float>(fixed));
  return build(nodes, width, fixed, gap, padding);
}

Table* Table::createWithElementWidth(const NodeVector& nodes, float width, float element_width,
                                     const engine::Vec2& gap, const engine::Vec2& padding) {
  NodeVector scaled = nodes;
  scaled.scale_by_width(element_width);
  return build(nodes, width, 0, gap, padding);
}

Table* Table::createWithElementWidthAndHeightLimit(const NodeVector& nodes, float width,
                                                   float element_width, float max_height,
                                                   const engine::Vec2& gap,
                                                   const engine::Vec2& padding) {
  NodeVector scaled = nodes;
  scaled.scale_by_width(element_width, max_height);
  return build(nodes, width, 0, gap, padding);
}

Table* Table::build(const NodeVector& nodes, float width, int per_row, const engine::Vec2& gap,
                    const engine::Vec2& padding) {
  auto* table = new Table();
  return engine::autoreleaseIfInitialised(table,
                                          table->init_table(nodes, width, per_row, gap, padding));
}

bool Table::init_table(const NodeVector& cells, float width, int fixed_per_row,
                       const engine::Vec2& cell_gap, const engine::Vec2& padding) {
  if (!MyNode::init()) return false;
  nodes = cells;
  table_width = width;
  gap = cell_gap;
  table_padding = padding;
  per_row_fixed = fixed_per_row > 0;
  per_row = std::max(1, fixed_per_row);
  for (engine::Node* node : nodes) {
    addChild(node);
    base_scales.push_back(node->getScale());
  }
  base_element_width = nodes.largest_width();
  base_element_height = nodes.largest_height();
  element_width = base_element_width;
  element_height = base_element_height;
  measure();
  content_size_ = size_;
  update_position();
  return true;
}

void Table::measure() {
  // A row of k cells has k - 1 gaps, so one gap is added to the width before dividing: width 320,
  // padding 10, gap 10 and cells of 90 give 310 / 100, so three per row.
  if (!per_row_fixed) {
    // Cells that fit exactly count as fitting even when the division lands a hair below.
    const float fit =
        std::floor((gap.x + table_width - 2 * table_padding.x) / (gap.x + element_width) + 1e-4f);
    // A cell wider than the table, or a broken size, still gets one node per row.
    per_row = fit >= 1 && fit < 1e6f ? static_cast<int>(fit) : 1;
  }
  const int n = static_cast<int>(nodes.size());
  // Seven nodes at three per row make two full rows and two empty slots; get_rows reads both
  // values, so they must be set before it is called.
  full_rows = n / per_row;
  empty_slots = n % per_row != 0 ? per_row - n % per_row : 0;
  const int rows = get_rows();
  const float height = rows > 0
                           ? static_cast<float>(rows - 1) * gap.y +
                                 static_cast<float>(rows) * element_height + 2 * table_padding.y
                           : 2 * table_padding.y;
  size_ = engine::Size(table_width, height);
}

void Table::update_size() {
  // Nodes keep the scale they were fitted with, times the table's own factor.
  const float factor = scale_x_;
  // Starting from the recorded scales keeps repeated calls from compounding the factor.
  for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->setScale(base_scales[i] * factor);
  element_width = base_element_width * factor;
  element_height = base_element_height * factor;
  update_position();
}

void Table::update_position() {
  const float columns = static_cast<float>(per_row);
  const float offset = (table_width - columns * element_width - (columns - 1) * gap.x) * 0.5f;
  const int n = static_cast<int>(nodes.size());
  const int last_row = full_rows;  // only a partial row has this index
  for (int i = 0; i < n; ++i) {
    const int row = i / per_row;
    const int column = i % per_row;
    float o = offset;
    if (row == last_row && empty_slots > 0) {
      // Half the empty slots' width centres the last row: with cells of 100, gap 10 and two slots
      // empty, the single node moves right by 110, under the middle column.
      o += (element_width + gap.x) * static_cast<float>(empty_slots) / 2;
    }
    engine::Node* node = nodes[static_cast<std::size_t>(i)];
    node->positionRightOf(leftEdge() + o + static_cast<float>(column) * (element_width + gap.x), 0);
    node->positionBelow(
        topEdge() - (table_padding.y + static_cast<float>(row) * (element_height + gap.y)), 0);
  }
}
