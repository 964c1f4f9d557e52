#pragma once

#include <vector>

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

class StatItem;

// A column of statistics lines of one common size, hanging from the list's top centre.
class StatList : public MyNode {
 public:
  static StatList* create(const std::vector<StatItem*>& items, const engine::Size& item_size,
                          const engine::Vec2& item_padding, NodeVector* out = nullptr);
  // Leaves the items' sizes alone.
  static StatList* create(const std::vector<StatItem*>& items, NodeVector* out = nullptr);
  // The rows' side padding on a screen of this width: 10 px on the 432 px wide phone window,
  // growing with the window, so values keep their distance from its edge at every size.
  static engine::Vec2 edge_padding(float layer_width) {
    return engine::Vec2(layer_width * 10.0f / 432.0f, 0);
  }

  void update_size() override;
  void update_position() override;
  void set_dimensions_and_padding(const engine::Size& size, const engine::Vec2& padding);
  void set_stat_item_dimensions_and_padding(const engine::Size& item_size,
                                            const engine::Vec2& padding);

  const std::vector<StatItem*>& get_items() const { return items; }

 protected:
  StatList() = default;
  bool init_list(const std::vector<StatItem*>& list_items);

 private:
  void resize_items();

  std::vector<StatItem*> items;
  engine::Size item_size;
  engine::Vec2 item_padding;
};
