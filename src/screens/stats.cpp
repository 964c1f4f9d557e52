/*
 * Builds the statistics screen in two stacked scroll views: a list of counters at the top and a
 * grid of achievements in the space left below it. The rows are read from the user manager while
 * the list is created, so later changes do not reach them. The list must be built first, because
 * its final height decides where the grid starts and how tall it can be. Both views are filled
 * from the top edge of their inner container downwards and then scrolled to the top.
 */
#include "screens/stats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "modes/mode.h"
#include "persistence/preference_manager.h"
#include "progress/achievement_manager.h"
#include "progress/user_manager.h"
#include "ui_kit/achievement_display.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/stat_item.h"
#include "ui_kit/stat_list.h"
#include "ui_kit/table.h"

namespace {

constexpr std::uint8_t kLockedOpacity = 128;

// The modes whose games go through stages.
bool staged(int mode) { return mode == 3 || mode == 4 || mode == 9 || mode == 10; }

// Appends one mode's block: a title, its scores and play count, a stage row for staged modes only,
// and an empty row that separates it from the next block. The block is therefore five rows long,
// or six with a stage.
void add_mode_rows(std::vector<StatItem*>& items, int id, const std::string& name) {
  items.push_back(StatItem::create_title(name + " stats"));
  items.push_back(StatItem::create(
      name + " High Score: ", static_cast<unsigned long long>(UserManager::get_high_score(id))));
  items.push_back(StatItem::create(
      name + " Last Score: ", static_cast<unsigned long long>(UserManager::get_last_score(id))));
  items.push_back(StatItem::create(name + " Plays: ", UserManager::get_mode_plays(id)));
  if (staged(id)) {
    items.push_back(StatItem::create(name + " Stage: ", UserManager::get_mode_difficulty(id)));
  }
  items.push_back(StatItem::create_empty());
}

}  // namespace

Stats* Stats::create() {
  auto* stats = new Stats();
  if (!stats->init()) {
    stats->release();
    return nullptr;
  }
  stats->autorelease();
  return stats;
}

// The base init comes first because the layout below reads layer_size, padding and margin.
bool Stats::init() {
  if (!MyLayer::init()) return false;
  create_background("background");
  create_stats_view();
  // Valid only after create_stats_view(), as stats_view is null until then.
  const float stats_height = stats_view->getContentSize().height;
  // The height gives up the same padding.y by which the view is later lowered under the list. The
  // layer's padding arrives there as gap and its margin as padding, so the names shift by one.
  create_achievement_view(
      engine::Size(layer_size.width, layer_size.height - stats_height - padding.y),
      engine::Vec2(layer_center.x, top - stats_height), padding, margin);
  return true;
}

std::vector<StatItem*> Stats::create_stat_items() {
  const std::string coin = "Coin";
  std::vector<StatItem*> items = {
      StatItem::create_title("General stats"),
      StatItem::create("Games Played: ", UserManager::get_lifetime_games()),
      StatItem::create("Blocks Swapped: ", UserManager::get_lifetime_swapped()),
      StatItem::create("Blocks Destroyed: ", UserManager::get_lifetime_destroyed()),
      StatItem::create("Black Holes Activated: ", UserManager::get_blackhole_count()),
      StatItem::create("Total " + coin + " Earned", UserManager::get_currency_earned()),
      StatItem::create("Total " + coin + " Spent", UserManager::get_currency_spent()),
      StatItem::create_empty(),
      StatItem::create_title("Level stats"),
      StatItem::create("Current Experience: ", static_cast<long long>(UserManager::get_exp())),
      StatItem::create(
          "Exp to level up: ",
          static_cast<long long>(UserManager::calculate_exp_from_level(UserManager::get_level()))),
      StatItem::create("Current Level: ", UserManager::get_level()),
      StatItem::create_empty(),
      StatItem::create_title("User bonuses"),
      StatItem::create("Starting Swaps: ", UserManager::get_starting_swaps()),
      StatItem::create("Starting Time: ", UserManager::get_starting_time()),
      StatItem::create("User Multiplier: ", UserManager::get_multiplier()),
      StatItem::create_empty()};
  // Normal modes come before hardcore ones, and both use their map key as the id for the score
  // lookups. The two maps need distinct ids, or a hardcore block would show a normal mode's
  // numbers.
  for (const auto& [id, mode] : Modes) add_mode_rows(items, id, mode->name);
  for (const auto& [id, mode] : HardcoreModes) add_mode_rows(items, id, mode->name);
  return items;
}

void Stats::create_stats_view() {
  const float font = static_cast<float>(
      PreferenceManager::get_instance()->get_preference<int>("FontSizePercentage"));
  // The height passed on is 3.5% of the layer, scaled by the font preference: a layer 1000 high
  // gives 35 at 100 percent and 42 at 120.
  StatList* list = StatList::create(
      create_stat_items(), engine::Size(layer_size.width, layer_size.height * 0.035f * font / 100),
      StatList::edge_padding(layer_size.width));
  // The content is the list plus one margin above and one below.
  const float inner = list->height() + 2 * margin.y;
  // Whole rows only, so no sliver of a row shows under the list before it is scrolled.
  const float row = list->get_items().empty() ? 1.0f : list->get_items().front()->height();
  // With a layer 1000 high, a margin of 10 and rows of 35, (300 - 10) / 35 is about 8.3, so 8 rows
  // show and the view is 10 + 280 = 290 high. At least one row is kept even when none would fit.
  // The fallback of 1 for an empty list avoids calling front() on it.
  const float rows = std::max(1.0f, std::floor((layer_size.height * 0.3f - margin.y) / row));
  // The min keeps a short list from getting a view taller than its content.
  stats_view = create_scroll_view(layer_size.width, std::min(margin.y + rows * row, inner), inner);
  stats_view->getInnerContainer()->addChild(list);
  // The y axis points up, so the inner height is the container's top edge and the list hangs one
  // margin below it.
  list->positionBelow(engine::Vec2(layer_size.width * 0.5f, inner), margin.y);
  stats_view->jumpToTop();
  stats_view->setPosition(centerTop());
  addChild(stats_view);
}

void Stats::create_achievement_view(const engine::Size& area, const engine::Vec2& top_point,
                                    const engine::Vec2& gap, const engine::Vec2& padding) {
  // The achievement table is a hash map; the grid follows the game's own numbering instead, so
  // it reads the same every time.
  std::vector<Achievement*> shown;
  // The entries are bound by reference because their addresses are used after the loop; a copy
  // would be gone by then.
  for (auto& [id, achievement] : AchievementManager::get_instance()->get_achievements()) {
    if (!achievement.hidden) shown.push_back(&achievement);
  }
  // std::sort does not keep the order of equal elements, so the order is fixed only as long as the
  // service numbers differ.
  std::sort(shown.begin(), shown.end(), [](const Achievement* a, const Achievement* b) {
    return a->service_number < b->service_number;
  });
  NodeVector displays;
  for (Achievement* achievement : shown) {
    // The display list is filled through the pointer passed here. A display that could not be
    // created is skipped and the rest of the grid is still built.
    if (AchievementDisplay* display = AchievementDisplay::create(achievement, &displays)) {
      display->scaleByWidth(area.height * 0.4f, area.width * 0.2f);
      // At a quarter of full opacity a locked card's small text vanishes into the light themes'
      // backgrounds; at half it still reads, and stays plainly dimmer than an unlocked one.
      if (!achievement->unlocked) display->setOpacity(kLockedOpacity);
    }
  }
  achievement_table = Table::create(displays, area.width, engine::Vec2(2 * gap.x, gap.y), padding);
  // The content is never shorter than the view: a grid 250 high in an area of 400 gets a container
  // of 400 and, placed from its top edge, leaves the free space below.
  const float inner = std::max(achievement_table->height(), area.height);
  achievement_view = create_scroll_view(area.width, area.height, inner);
  achievement_view->getInnerContainer()->addChild(achievement_table);
  achievement_table->positionBelow(engine::Vec2(area.width * 0.5f, inner), 0);
  achievement_view->jumpToTop();
  achievement_view->setPosition(engine::Vec2(top_point.x, top_point.y - gap.y));
  addChild(achievement_view);
}
