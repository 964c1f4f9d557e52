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
