#pragma once

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

// Two nodes side by side, a gap apart, sized to one height: an icon and its caption.
class PairBox : public MyNode {
 public:
  static PairBox* create(engine::Node* a, engine::Node* b, float gap, NodeVector* out = nullptr);

  void update_size() override;
  void update_position() override;
  void update_content_size() override;

  engine::Node* get_first() const { return a; }
  engine::Node* get_second() const { return b; }

 protected:
  PairBox() = default;
  bool init_pair(engine::Node* first, engine::Node* second, float space);

 private:
  engine::Node* a = nullptr;
  engine::Node* b = nullptr;
  float gap = 0;
};
