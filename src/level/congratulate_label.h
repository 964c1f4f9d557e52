#pragma once

#include "engine/core/math.h"
#include "engine/core/node.h"

class LabelAnimated;
struct Turn;

// The word that flies in over the board after the first step of a good move: the combo level's
// word from the theme, with one exclamation mark per tier of the special lines involved.
class CongratulateLabel : public engine::Node {
 public:
  // Builds the label and adds it to the level above header and board.
  static CongratulateLabel* create(engine::Node* parent);

  using engine::Node::update;
  void update(const Turn& turn, const engine::Vec2& position, const engine::Size& size,
              float distance) const;

  LabelAnimated* get_label() const { return label; }

 private:
  CongratulateLabel() = default;
  bool init_label();

  LabelAnimated* label = nullptr;
};
