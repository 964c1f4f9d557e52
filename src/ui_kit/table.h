#pragma once

#include <vector>

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

// A grid of equal cells filled row by row from the top left; a last, partial row is centred.
class Table : public MyNode {
 public:
  // The creators keep their camelCase names, the ones the game's screens know them by; the
  // widget's own operations are snake_case.
  // As many nodes per row as fit the width.
  static Table* create(const NodeVector& nodes, float width, const engine::Vec2& gap,
                       const engine::Vec2& padding);
  // A fixed number per row; every node is scaled to the width of one cell.
  static Table* create(const NodeVector& nodes, float width, int per_row, const engine::Vec2& gap,
                       const engine::Vec2& padding);
  static Table* createWithElementWidth(const NodeVector& nodes, float width, float element_width,
                                       const engine::Vec2& gap, const engine::Vec2& padding);
  static Table* createWithElementWidthAndHeightLimit(const NodeVector& nodes, float width,
                                                     float element_width, float max_height,
                                                     const engine::Vec2& gap,
                                                     const engine::Vec2& padding);

  void update_size() override;
  void update_position() override;

  int get_per_row() const { return per_row; }
  int get_rows() const { return full_rows + (empty_slots > 0 ? 1 : 0); }
  int get_empty_slots() const { return empty_slots; }
  float get_element_width() const { return element_width; }
  float get_element_height() const { return element_height; }
  const NodeVector& get_nodes() const { return nodes; }

 protected:
  Table() = default;
  bool init_table(const NodeVector& cells, float width, int fixed_per_row,
                  const engine::Vec2& cell_gap, const engine::Vec2& padding);

 private:
  static Table* build(const NodeVector& nodes, float width, int per_row, const engine::Vec2& gap,
                      const engine::Vec2& padding);
  void measure();

  NodeVector nodes;
  std::vector<float> base_scales;
  float table_width = 0;
  engine::Vec2 gap;
  engine::Vec2 table_padding;
  float base_element_width = 0;
  float base_element_height = 0;
  float element_width = 0;
  float element_height = 0;
  int per_row = 1;
  bool per_row_fixed = false;
  int full_rows = 0;
  int empty_slots = 0;
};
