#pragma once

#include <string>

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

namespace engine {
class Label;
}
class Table;

// A titled table: the groups of the store and the options screens. Built at its final size.
class Section : public MyNode {
 public:
  // The creators keep their camelCase names, the ones the game's screens know them by; the
  // widget's own operations are snake_case.
  static Section* create(const std::string& title, const NodeVector& nodes, float width,
                         float title_height, int per_row, const engine::Vec2& gap,
                         const engine::Vec2& padding, bool centred_title);
  static Section* createWithElementWidth(const std::string& title, const NodeVector& nodes,
                                         float width, float title_height, float element_width,
                                         const engine::Vec2& gap, const engine::Vec2& padding,
                                         bool centred_title);

  // Resizing a section after it is built is not supported; it keeps its layout.
  void update_size() override {}
  void update_position() override;

  engine::Label* get_title() const { return title; }
  Table* get_table() const { return table; }

 protected:
  Section() = default;
  bool init_section(engine::Label* title_label, Table* cells, float width, float title_line_height,
                    const engine::Vec2& padding, bool centred);

 private:
  static Section* build(const std::string& title, const NodeVector& nodes, float width,
                        float title_height, int per_row, float element_width,
                        const engine::Vec2& gap, const engine::Vec2& padding, bool centred_title);

  engine::Label* title = nullptr;
  Table* table = nullptr;
  float section_width = 0;
  float title_height = 0;
  engine::Vec2 section_padding;
  bool centred_title = false;
};
