#pragma once

#include <vector>

#include "ui_kit/my_layer.h"

class StatItem;
class Table;
namespace engine::ui {
class ScrollView;
}

// The player's records: lifetime counters, level and experience, permanent bonuses and every
// mode's results in a scrolling list at the top, and below it a scrolling grid of the
// achievements that are not hidden, locked ones dimmed. Built once with the values of that
// moment; coming back builds a new one.
class Stats : public MyLayer {
 public:
  static Stats* create();

  // The list's rows in order, built but not yet placed.
  static std::vector<StatItem*> create_stat_items();

  engine::ui::ScrollView* get_stats_view() const { return stats_view; }
  engine::ui::ScrollView* get_achievement_view() const { return achievement_view; }
  Table* get_achievement_table() const { return achievement_table; }

 protected:
  Stats() : MyLayer(false) {}
  bool init() override;

 private:
  void create_stats_view();
  void create_achievement_view(const engine::Size& area, const engine::Vec2& top_point,
                               const engine::Vec2& gap, const engine::Vec2& padding);

  engine::ui::ScrollView* stats_view = nullptr;
  engine::ui::ScrollView* achievement_view = nullptr;
  Table* achievement_table = nullptr;
};
