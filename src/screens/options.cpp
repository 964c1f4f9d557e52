#include "screens/options.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/actions/instant_actions.h"
#include "engine/director/director.h"
#include "engine/ui/layout.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "flow/error_popup.h"
#include "flow/scene_manager.h"
#include "level/level.h"
#include "modes/level_factory.h"
#include "persistence/preference_manager.h"
#include "platform/google_play_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/theme.h"
#include "progress/achievement_manager.h"
#include "progress/format_with_commas.h"
#include "progress/store_manager.h"
#include "progress/user_manager.h"
#include "screens/debug_switches.h"
#include "screens/theme_selector.h"
#include "ui_kit/checkbox.h"
#include "ui_kit/info_bar.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/menu_button_checked.h"
#include "ui_kit/my_slider.h"
#include "ui_kit/stat_item.h"
#include "ui_kit/stat_list.h"
#include "ui_kit/table.h"

namespace game {

std::function<void()> Options::CloudActions::save;
std::function<void()> Options::CloudActions::load;

void Options::CloudActions::reset() {
  save = nullptr;
  load = nullptr;
}

namespace {

constexpr int kPuzzleMode = 3;
constexpr int kComboMode = 4;
constexpr int kTutorialMode = 0;

// A volume slider: the label names the setting only, the value goes to the audio manager when
// the finger lets go.
MySlider* volume_slider(const std::string& label, const std::string& key, void (*apply)(float),
                        MyLayer* layer, NodeVector& out) {
  const float stored = PreferenceManager::get_instance()->get_preference<float>(key);
  MySlider* slider = MySlider::create(label, static_cast<int>(stored * 100 + 0.5f), 0, 100, false);
  if (slider == nullptr) return nullptr;
  slider->set_function_on_release([slider, apply, layer] {
    apply(static_cast<float>(slider->get_value()) / 100.0f);
    if (layer->is_info_bar_shown() && layer->get_info_bar() != nullptr) {
      layer->get_info_bar()->refresh();
    }
  });
  slider->scaleByHeight(layer->layer_size.height * 0.12f, layer->layer_size.width * 0.8f);
  out.push_back(slider);
  return slider;
}

MenuButton* plain_button(const std::string& label, const std::function<void()>& action,
                         NodeVector& group) {
  MenuButton* button = MenuButton::createWithVoidFunction(action, label, "button");
  if (button != nullptr) group.push_back(button);
  return button;
}

}  // namespace

Options* Options::create() {
  auto* options = new Options();
  if (!options->init()) {
    options->release();
    return nullptr;
  }
  options->autorelease();
  return options;
}

bool Options::init() {
  if (!MyLayerRefreshable::init()) return false;
  create_background("background");
  return true;
}

void Options::onEnter() {
  MyLayer::onEnter();
  rebuild();
}

void Options::refresh() {
  if (page_view != nullptr) remembered_page = page_view->getCurrentPageIndex();
  runAction(engine::CallFunc::create([this] { rebuild(); }));
}

void Options::rebuild() {
  if (page_view != nullptr) remembered_page = page_view->getCurrentPageIndex();
  page_view = nullptr;
  MyLayerRefreshable::refresh();
}

// A slider's label takes half of its height at 100 % and grows with the text size; the column
// opens up by what it grows, so a large label never touches the next slider.
float Options::slider_overhang() const {
  return std::max(0.0f, font_factor() - 1.0f) * 0.5f * layer_size.height * 0.12f;
}

void Options::on_info_bar_toggle() {
  recreate_info_bar();
  refresh();
}

void Options::create_nodes() { create_pages(); }

void Options::create_pages() {
  std::vector<engine::Node*> pages = {create_main_page(), create_checkbox_page(),
                                      create_button_page(), create_advanced_page()};
  if (SHOW_PREFERENCES) pages.push_back(create_preference_page());
  page_view =
      create_page_view(layer_size, layer_center, pages, &nodes, GET_THEME_COLOR_3B("cardIndicator"),
                       GET_THEME_COLOR_3B("cardIndicatorSelected"));
  // The dots take their colours without alpha; a theme whose two colours differ only in alpha
  // (Echo) would show every dot alike, so the plain dots keep the colour's alpha as opacity.
  page_view->setIndicatorIndexNodesOpacity(GET_THEME_COLOR("cardIndicator").a);
  if (remembered_page >= page_view->getPageCount()) remembered_page = 0;
  page_view->setCurrentPageIndex(remembered_page);
}

engine::Node* Options::create_main_page() {
  NodeVector list;
  volume_slider("Sound Volume", "SoundVolume", AudioManager::set_sound_volume, this, list);
  volume_slider("Music Volume", "MusicVolume", AudioManager::set_music_volume, this, list);
  if (ThemeSelector* selector = ThemeSelector::create(&list)) {
    selector->set_padding(layer_size.width * 0.02f, layer_size.height * 0.01f);
    selector->scaleByHeight(layer_size.height * 0.18f, layer_size.width * 0.8f);
  }
  return create_page(layer_size, layer_center, &list, padding.y + slider_overhang());
}

engine::Node* Options::create_checkbox_page() {
  using tumbrix::Checkbox;
  NodeVector list;
  Checkbox::createWithPreferenceAndLabel("CardViewEnabled", "Card view", &list);
  Checkbox::createWithPreferenceAndLabel("CongratulateLabelEnabled", "Congratulate label", &list);
  Checkbox::createWithPreferenceLabelAndFunction(
      "InfoBarEnabled", "Info Bar", [this] { on_info_bar_toggle(); }, &list);
  if (StoreManager::get_instance()->same_type_blocker_unlocked()) {
    Checkbox::createWithPreferenceAndLabel("ForbidSameTypeSwaps", "Forbid swapping same types",
                                           &list);
  }
  const float height = layer_size.height * 0.08f;
  for (engine::Node* box : list) box->scaleByHeight(height);
  // A label larger than 100 % reaches past its switch's box (it takes 0.4 of it at 100 %); the
  // column opens up by as much so it never touches the next switch.
  const float overhang = std::max(0.0f, font_factor() - 1.0f) * 0.4f * height;
  return create_page(layer_size, layer_center, &list, padding.y + overhang);
}

engine::Node* Options::create_button_page() {
  NodeVector page;
  NodeVector tutorial;
  if (tutorial_available()) {
    plain_button(
        "Replay Tutorial", [] { SceneManager::tutorial_scene(); }, tutorial);
  }
  add_table(page, tutorial);

  NodeVector developer;
  if (developer_account()) add_developer_tools(developer);
  add_table(page, developer);

  NodeVector staged;
  StoreManager* store = StoreManager::get_instance();
  if (store->check_mode(kPuzzleMode)) {
    MenuButtonChecked::create([] { UserManager::set_mode_difficulty(kPuzzleMode, 0); },
                              "Reset Puzzle mode", &staged);
  }
  if (store->check_mode(kComboMode)) {
    MenuButtonChecked::create([] { UserManager::set_mode_difficulty(kComboMode, 0); },
                              "Reset Combo mode", &staged);
  }
  add_table(page, staged);

  NodeVector resets;
  MenuButtonChecked::create(UserManager::reset_stats, "Reset Stats", &resets);
  MenuButtonChecked::create(UserManager::reset_user_bonuses, "Reset Bonuses", &resets);
  MenuButtonChecked::create(UserManager::reset_level, "Reset Level", &resets);
  add_table(page, resets);
  return create_page(layer_size, layer_center, &page, padding.y);
}

// A group with nothing to show takes no room on the page.
void Options::add_table(NodeVector& page, NodeVector& group) {
  if (group.empty()) return;
  const float w = layer_size.width;
  const float h = layer_size.height;
  // The table gives each button a box of 0.3 w by 0.08 h, wider than the button picture; the
  // buttons widen to fill it (their rounded ends kept), so long labels have room to read.
  const float aspect = (w * 0.3f) / (h * 0.08f);
  for (engine::Node* node : group) {
    if (auto* button = dynamic_cast<MenuButton*>(node)) button->widen(aspect);
    if (auto* checked = dynamic_cast<MenuButtonChecked*>(node)) checked->widen(aspect);
    node->scaleByHeight(layer_size.height * 0.08f, layer_size.width * 0.5f);
  }
  Table* table = Table::createWithElementWidthAndHeightLimit(group, w, w * 0.3f, h * 0.08f,
                                                             engine::Vec2(w * 0.02f, h * 0.02f),
                                                             engine::Vec2(w * 0.05f, h * 0.02f));
  if (table != nullptr) page.push_back(table);
}

void Options::add_developer_tools(NodeVector& group) {
  plain_button(
      "Puzzle 12", [] { UserManager::set_mode_difficulty(kPuzzleMode, 12); }, group);
  plain_button(
      "Combo 12", [] { UserManager::set_mode_difficulty(kComboMode, 12); }, group);
  plain_button(
      "Lock Modes", [] { StoreManager::get_instance()->reset_modes(); }, group);
  plain_button(
      "Lock HC Modes", [] { StoreManager::get_instance()->reset_hardcore_modes(); }, group);
  plain_button(
      "Cloud Save", [this] { run_cloud_action(CloudActions::save, "Cloud Save"); }, group);
  plain_button(
      "Cloud Load", [this] { run_cloud_action(CloudActions::load, "Cloud Load"); }, group);
  plain_button(
      "50k",
      [this] {
        StoreManager::get_instance()->add_currency(50000);
        add_currency(50000);
      },
      group);
  plain_button(
      "EZ Money", [this] { AchievementManager::get_instance()->unlock("EZMONEY", this); }, group);
  plain_button(
      "Toggle Debug Stats",
      [] {
        engine::Director* director = engine::Director::getInstance();
        director->setDisplayStats(!director->isDisplayStats());
      },
      group);
}

// Runs inside a touch handler: whatever the cloud file does wrong is said on screen and goes no
// further.
void Options::run_cloud_action(const std::function<void()>& action, const char* what) {
  if (!action) {
    tell(std::string(what) + ": the cloud save is not available");
    return;
  }
  try {
    action();
    tell(std::string(what) + " done");
  } catch (const std::exception& error) {
    tell(std::string(what) + " failed: " + error.what());
  } catch (...) {
    tell(std::string(what) + " failed");
  }
}

void Options::tell(const std::string& text) {
  // The message is written at a tenth of the popup's height: a third of the screen reads like
  // the rest of the game's text.
  const engine::Size size(layer_size.width * 0.8f, layer_size.height / 3);
  ErrorPopup* popup = ErrorPopup::create(text, size, layer_center, nullptr, "errorPopUpBG");
  if (popup != nullptr) addChild(popup, 999);
}

engine::Node* Options::create_advanced_page() {
  struct Row {
    const char* prefix;
    const char* key;
    int min;
    int max;
    bool rebuilds;
  };
  static constexpr Row rows[] = {{"Animation Speed: ", "AnimationSpeed", 5, 100, false},
                                 {"Min Header Height: ", "HeaderPercentage", 5, 50, false},
                                 {"Font Size: ", "FontSizePercentage", 50, 150, true}};
  NodeVector list;
  for (const Row& row : rows) {
    MySlider* slider =
        MySlider::createWithPreferenceAutomatic(row.prefix, row.key, row.min, row.max, false);
    if (slider == nullptr) continue;
    slider->set_label_postfix("%");
    // All text is rebuilt at the new size.
    if (row.rebuilds) slider->set_function_on_release([this] { refresh(); });
    slider->scaleByHeight(layer_size.height * 0.12f, layer_size.width * 0.8f);
    list.push_back(slider);
  }
  return create_page(layer_size, layer_center, &list, padding.y + slider_overhang());
}

engine::Node* Options::create_preference_page() {
  const json& document = PreferenceManager::get_instance()->get_stored().get_document();
  std::vector<StatItem*> items;
  if (document.is_object()) {
    for (const auto& [key, value] : document.items()) {
      if (StatItem* item = StatItem::create(key, value)) items.push_back(item);
    }
  }
  const engine::Size item_size(layer_size.width, layer_size.height * 0.035f);
  StatList* list = StatList::create(items, item_size, StatList::edge_padding(layer_size.width));
  NodeVector page;
  if (list != nullptr) {
    // A short list still hangs from the top, not from the bottom of a taller view.
    const float view_height = layer_size.height * 0.8f;
    const float inner = std::max(list->height() + 2 * margin.y, view_height);
    engine::ui::ScrollView* view = create_scroll_view(layer_size.width, view_height, inner, &page);
    view->setPropagateTouchEvents(true);
    view->setSwallowTouches(false);
    view->getInnerContainer()->addChild(list);
    list->positionBelow(engine::Vec2(layer_size.width * 0.5f, inner), margin.y);
    view->jumpToTop();
  }
  return create_page(layer_size, layer_center, &page, padding.y);
}

bool Options::developer_account() { return GooglePlayManager::get_instance()->admin_account(); }

bool Options::tutorial_available() {
  // The table only allocates; nothing is started.
  Level* level = LevelFactory::get_level_from_table(kTutorialMode, LevelData(), LevelBools());
  if (level == nullptr) return false;
  level->release();
  return true;
}

}  // namespace game
