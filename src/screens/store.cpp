/*
 * Builds the store's catalogue as one scrolling column of sections and remembers how far it was
 * scrolled between rebuilds. create_nodes() makes the buttons group by group, wraps each group in
 * a section, adds up the heights and then places the sections from the top down. A refresh saves
 * the scroll position before the old view goes, and the next build applies it. A file-wide record
 * of the last build lets is_showing() recognise a store that is not yet in the running scene.
 */
#include "screens/store.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "flow/scene_manager.h"
#include "modes/mode.h"
#include "presentation/asset_manager.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"
#include "screens/store_button_mode.h"
#include "screens/store_button_one_time.h"
#include "screens/store_button_recurring.h"
#include "screens/store_button_theme.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/section.h"

namespace {

constexpr int kThemePrice = 20000;
constexpr int kSameTypeBlockerPrice = 5000;

// The purchase is a plain function pointer, so the table's lambdas must not capture anything.
struct Bonus {
  const char* name;
  int price;
  void (*purchase)();
};

const Bonus kBonuses[] = {
    {"+2 starting swaps", 8000, [] { UserManager::add_starting_swaps(2); }},
    {"+2s swap time", 10000, [] { UserManager::add_starting_time(2); }},
    {"+2X multiplier", 15000, [] { UserManager::add_multiplier(2); }},
};

// The frame and director in which a store screen was last built: a store built in this frame is
// about to be shown.
struct BuiltFrame {
  const engine::Director* director = nullptr;
  std::uint64_t frame = 0;
};
BuiltFrame last_built;

// During a transition the running scene is the transition itself, so the incoming scene is
// examined instead. A null scene, or one whose tagged layer is of another type, counts as no
// store.
bool shows_store(engine::Scene* scene) {
  if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) {
    scene = transition->getInScene();
  }
  return scene != nullptr &&
         dynamic_cast<Store*>(scene->getChildByTag(SceneManager::layerTag)) != nullptr;
}

}  // namespace

Store* Store::create() {
  auto* store = new Store();
  if (!store->init()) {
    store->release();
    return nullptr;
  }
  store->autorelease();
  return store;
}

bool Store::init() {
  if (!MyLayerRefreshable::init()) return false;
  create_background("storeBG");
  const engine::Director* director = engine::Director::getInstance();
  // Recorded only once the base init has succeeded, so a failed store is not reported as showing.
  last_built = {director, director->getTotalFrames()};
  return true;
}

bool Store::is_showing() {
  const engine::Director* director = engine::Director::getInstance();
  // Both values must match: a frame number alone could also come up under another director.
  if (last_built.director == director && last_built.frame == director->getTotalFrames()) {
    return true;
  }
  return shows_store(SceneManager::get_running_scene());
}

void Store::refresh() {
  // The position has to be read before the base refresh. The pointer is then cleared so that
  // nothing uses the old view, and create_nodes() sets it again. On a first build there is no view
  // and the percentage stays 0.
  if (scroll_view != nullptr) scrolled_percent = scroll_view->getScrolledPercentVertical();
  scroll_view = nullptr;
  MyLayerRefreshable::refresh();
}

void Store::create_nodes() {
  const float width = layer_size.width;
  const float title_height = layer_size.height * 0.05f;
  auto section = [&](const std::string& title, const NodeVector& items, float element_share) {
    return Section::createWithElementWidth(title, items, width, title_height, width * element_share,
                                           padding, margin, false);
  };

  NodeVector bonuses;
  for (const Bonus& bonus : kBonuses) {
    StoreButtonRecurring::create(bonus.name, bonus.price, bonus.purchase, &bonuses);
  }
  NodeVector modes;
  for (const auto& [number, mode] : Modes) {
    // Modes numbered 2 or lower are not offered for sale.
    if (number <= 2) continue;
    StoreButtonMode::create(mode->name, mode->price, number, &modes);
  }
  NodeVector themes;
  for (const AssetManager::ThemeInfo& theme : AssetManager::theme_table()) {
    // The default theme is left out of the catalogue.
    if (theme.id == AssetManager::DEFAULT_THEME) continue;
    StoreButtonTheme::create(theme.name, kThemePrice, theme.id, &themes);
  }
  NodeVector other;
  StoreButtonOneTime* blocker = StoreButtonOneTime::create(
      "Same Type Blocker", kSameTypeBlockerPrice,
      [] { StoreManager::get_instance()->unlock_same_type_blocker(); }, &other);
  // Ownership of the blocker is applied here, whereas a mode's button checks its own in
  // StoreButtonMode::create().
  if (blocker != nullptr && StoreManager::get_instance()->same_type_blocker_unlocked()) {
    blocker->activate();
  }

  std::vector<Section*> sections;
  // The order of this list is the order on screen. A section that came back null is dropped, so it
  // takes up neither height nor a gap.
  for (Section* built : {section("Bonuses", bonuses, 0.30f), section("Modes", modes, 0.35f),
                         section("Themes", themes, 0.35f), section("Other", other, 0.35f)}) {
    if (built != nullptr) sections.push_back(built);
  }
  float inner_height = 0;
  for (Section* built : sections) inner_height += built->height();
  // Padding goes between sections only. Heights of 300, 200 and 100 with a padding of 10 give 600
  // + 20 = 620. The cursor below then runs 620, 310, 100, and the last section ends exactly at 0.
  if (!sections.empty()) inner_height += static_cast<float>(sections.size() - 1) * padding.y;

  scroll_view = create_scroll_view(layer_size.width, layer_size.height, inner_height, &nodes);
  scroll_view->setPosition(centerTop());
  engine::ui::Layout* inner = scroll_view->getInnerContainer();
  float cursor = scroll_view->getInnerContainerSize().height;
  for (Section* built : sections) {
    inner->addChild(built);
    built->positionBelow(engine::Vec2(width * 0.5f, cursor), 0);
    cursor -= built->height() + padding.y;
  }
  scroll_view->jumpToPercentVertical(scrolled_percent);
}
