#include "screens/mode_select.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/ui/page_view.h"
#include "modes/mode.h"
#include "persistence/preference_manager.h"
#include "presentation/theme.h"
#include "progress/store_manager.h"
#include "screens/menu_button_champ.h"
#include "screens/menu_button_mode.h"
#include "screens/mode_card.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/table.h"

namespace {

PreferenceManager& preferences() { return *PreferenceManager::get_instance(); }

// A stored favourite that names no card of the list (an edited or damaged file) opens the first
// or the last card instead of a page that does not exist.
int clamp_page(int page, const std::map<int, Mode*>& modes) {
  return std::clamp(page, 0, std::max(0, static_cast<int>(modes.size()) - 1));
}

}  // namespace

ModeSelect* ModeSelect::create() {
  auto* screen = new ModeSelect();
  if (!screen->init()) {
    screen->release();
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

bool ModeSelect::init() {
  if (!MyLayerRefreshable::init()) return false;
  create_background("background");
  hardcore_view = preferences().get_preference<bool>("HardcoreModes");
  hardcore_unlocked = hardcore_modes_exist();
  // The favourite of the list the cards will show comes first.
  if (shows_hardcore()) {
    page = clamp_page(preferences().get_preference<int>("FavoriteHardcoreMode") - 9, HardcoreModes);
  } else {
    page = clamp_page(preferences().get_preference<int>("FavoriteMode") - 1, Modes);
  }
  return true;
}

bool ModeSelect::hardcore_modes_exist() {
  const StoreManager* store = StoreManager::get_instance();
  return std::any_of(HardcoreModes.begin(), HardcoreModes.end(),
                     [store](const auto& entry) { return store->check_mode(entry.first); });
}

bool ModeSelect::shows_hardcore() const { return hardcore_view && hardcore_unlocked; }

void ModeSelect::remember_page() {
  if (page_view != nullptr) page = page_view->getCurrentPageIndex();
  page_view = nullptr;
}

void ModeSelect::refresh() {
  remember_page();
  hardcore_button = nullptr;
  MyLayerRefreshable::refresh();
}

void ModeSelect::onExit() {
  if (page_view != nullptr) page = page_view->getCurrentPageIndex();
  MyLayerRefreshable::onExit();
}

void ModeSelect::create_nodes() {
  hardcore_unlocked = hardcore_modes_exist();
  if (preferences().get_preference<bool>("CardViewEnabled")) {
    create_card_view();
  } else {
    create_buttons();
  }
  if (hardcore_unlocked) create_hardcore_button();
}

void ModeSelect::create_card_view() {
  const std::map<int, Mode*>& modes = shows_hardcore() ? HardcoreModes : Modes;
  std::vector<engine::Node*> cards;
  for (const auto& [number, mode] : modes) {
    if (ModeCard* card = ModeCard::create(layer_size, inner_size, layer_center, {number, mode})) {
      cards.push_back(card);
    }
  }
  page_view =
      create_page_view(layer_size, layer_center, cards, &nodes, GET_THEME_COLOR_3B("cardIndicator"),
                       GET_THEME_COLOR_3B("cardIndicatorSelected"));
  // Just above the bottom edge, with the whole dots on the screen.
  page_view->setIndicatorPositionAsAnchorPoint(engine::Vec2(0.5f, 0.025f));
  // A theme may tell the dots apart by their transparency alone; it becomes their opacity.
  page_view->setIndicatorIndexNodesOpacity(GET_THEME_COLOR("cardIndicator").a);
  page_view->setIndicatorSelectedIndexOpacity(GET_THEME_COLOR("cardIndicatorSelected").a);
  page = clamp_page(page, modes);
  page_view->setCurrentPageIndex(page);
}

void ModeSelect::create_buttons() {
  // The hardcore list only while a hardcore mode is owned: its toggle is shown only then, so a
  // list of locked hardcore buttons would leave the player no way back to the normal modes.
  const std::map<int, Mode*>& modes = shows_hardcore() ? HardcoreModes : Modes;
  NodeVector buttons;
  for (const auto& [number, mode] : modes) {
    MenuButton* button = MenuButtonMode::create(number, mode->name, &buttons);
    // Championship's own button does not join the list by itself.
    if (dynamic_cast<MenuButtonChamp*>(button) != nullptr) buttons.push_back(button);
  }
  Table* table = Table::create(buttons, layer_size.width * 0.8f, 2, padding, margin);
  if (table == nullptr) return;
  table->setPosition(layer_center);
  nodes.push_back(table);
}

void ModeSelect::create_hardcore_button() {
  hardcore_button = MenuButton::createWithVoidFunction(
      [this] {
        hardcore_view = !hardcore_view;
        preferences().set_preference<bool>("HardcoreModes", hardcore_view);
        refreshWithDelay();
      },
      " ", "hardcoreButton");
  if (hardcore_button == nullptr) return;
  hardcore_button->scaleByHeight(layer_size.height / 15);
  hardcore_button->positionLeftOf(rightTop(), padding.x);
  hardcore_button->positionBelow(rightTop().y, padding.y);
  hardcore_button->setLocalZOrder(10);
  nodes.push_back(hardcore_button);
}
