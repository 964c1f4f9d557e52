#pragma once

#include <vector>

#include "ui_kit/my_layer.h"

class StatItem;

// The credits.
class About : public MyLayer {
 public:
  // Who made the game, credited by the project's own name.
  static constexpr const char* programmers = "The Tumbrix developers";

  static About* create();
  static std::vector<StatItem*> create_about_list();

 protected:
  About() : MyLayer(false) {}
  bool init() override;

 private:
  void create_view();
};
