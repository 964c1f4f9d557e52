#pragma once

#include <string>

#include "ui_kit/my_node.h"
#include "ui_kit/node_vector.h"

struct Mode;
class StoreButtonOneTime;
class StoreButtonRecurring;

// What a locked mode's card offers instead of "Play": buying the mode (with its demo beside it)
// and a single game for a few coins.
class StoreButtonModeLocked : public MyNode {
 public:
  static constexpr int play_once_price = 250;

  static StoreButtonModeLocked* create(const Mode& mode, int number,
                                       const std::string& picture_key = "button",
                                       NodeVector* out = nullptr);

  void update_size() override;
  void update_position() override;

  StoreButtonOneTime* get_buy_button() const { return buy; }
  StoreButtonRecurring* get_play_once_button() const { return play_once; }

 protected:
  StoreButtonModeLocked() = default;

 private:
  StoreButtonOneTime* buy = nullptr;
  StoreButtonRecurring* play_once = nullptr;
};
