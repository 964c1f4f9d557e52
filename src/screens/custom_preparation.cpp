#include "screens/custom_preparation.h"

#include <algorithm>
#include <cmath>

#include "board/swapping_mode.h"
#include "engine/core/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "flow/scene_manager.h"
#include "persistence/preference_manager.h"
#include "ui_kit/checkbox.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/my_slider.h"
#include "ui_kit/pair_box.h"

using tumbrix::Checkbox;

CustomPreparation* CustomPreparation::create(bool demo) {
  auto* screen = new CustomPreparation(demo);
  screen->autorelease();
  return screen->init() ? screen : nullptr;
}

bool CustomPreparation::init() {
  if (!MyLayer::init()) return false;
  create_background("background");
  create_field_sliders();
  create_timer_stuff();
  create_move_counting_stuff();
  create_number_of_types_slider();
  create_swapping_mode_slider();
  crate_blocks_to_break_slider();
  create_checking_mode_checkboxes();
  create_play_button();
  layout_widgets();
  return true;
}

std::string CustomPreparation::swapping_mode_name(int mode) {
  switch (static_cast<SwappingMode>(mode)) {
    case SwappingMode::BOTH_DIRECTIONS:
      return "Both directions";
    case SwappingMode::ONLY_VERTICAL:
      return "Only vertical";
    case SwappingMode::ONLY_HORIZONTAL:
      return "Only horizontal";
    case SwappingMode::DIAGONALS_ONLY:
      return "Diagonals only";
    case SwappingMode::ALL_8_NEIGHBORS:
      return "All 8 neighbors";
    case SwappingMode::COMPLETELY_FREE:
      return "Completely free";
    default:
      return "ERROR";
  }
}

int CustomPreparation::max_width(float layer_width) {
  return std::max(100, static_cast<int>(std::floor(layer_width)) / 5);
}

int CustomPreparation::max_height(float layer_height, int header_percentage) {
  const int p = std::clamp(header_percentage, 0, 100);
  const float share = 1.0f - static_cast<float>(p) / 100.0f;
  return std::max(100, static_cast<int>(std::floor(share * layer_height)) / 5);
}

MySlider* CustomPreparation::add_slider(const std::string& caption, int* field, int min, int max) {
  MySlider* slider = MySlider::create(caption, *field, min, max, true, &widgets);
  if (slider == nullptr) return nullptr;
  slider->set_value_pointer(field);
  sliders.emplace_back(caption, slider);
  return slider;
}

Checkbox* CustomPreparation::add_checkbox(const std::string& caption, bool* flag) {
  Checkbox* box = Checkbox::createWithLabel(flag, caption, nullptr, "checkboxBG", "checkboxFG");
  if (box != nullptr) checkboxes.emplace_back(caption, box);
  return box;
}

void CustomPreparation::add_pair(Checkbox* first, Checkbox* second) {
  if (first == nullptr || second == nullptr) return;
  PairBox::create(first, second, pair_box_width(), &widgets);
}

void CustomPreparation::create_field_sliders() {
  const int header = PreferenceManager::get_instance()->get_preference<int>("HeaderPercentage");
  add_slider("W: ", &data.width, 1, max_width(layer_size.width));
  add_slider("H: ", &data.height, 1, max_height(layer_size.height, header));
}

// A fixed time is a kind of timer: asking for it asks for the timer, and no timer means none.
void CustomPreparation::create_timer_stuff() {
  Checkbox* timer = add_checkbox("Timer", &bools.timer);
  Checkbox* fixed = add_checkbox("Fixed Time", &bools.fixed_time);
  if (timer && fixed) {
    fixed->set_check_on_select(timer);
    timer->set_uncheck_on_unselect(fixed);
  }
  add_pair(timer, fixed);
  add_slider("Timer Time: ", &data.timer_time, 1, 250);
}

// Rewards are swaps, so they need a swap count; the same link as the timer's.
void CustomPreparation::create_move_counting_stuff() {
  Checkbox* limit = add_checkbox("Swap Limit", &bools.swap_limit);
  Checkbox* rewards = add_checkbox("Reward Swaps", &bools.reward_swaps_enabled);
  if (limit && rewards) {
    rewards->set_check_on_select(limit);
    limit->set_uncheck_on_unselect(rewards);
  }
  add_pair(limit, rewards);
  add_slider("Starting Swaps: ", &data.swaps, 1, 1000);
}

void CustomPreparation::create_number_of_types_slider() {
  add_slider("Block Types: ", &data.number_of_types, 2, 9);
}

void CustomPreparation::create_swapping_mode_slider() {
  MySlider* slider = add_slider("Swapping Mode: ", &data.swapping_mode, 0, 5);
  if (slider == nullptr) return;
  int* mode = &data.swapping_mode;
  slider->set_label_function([mode] { return swapping_mode_name(*mode); });
}

void CustomPreparation::crate_blocks_to_break_slider() {
  add_slider("Blocks to break line: ", &data.blocks_to_break, 2, 10);
}

void CustomPreparation::create_checking_mode_checkboxes() {
  add_pair(add_checkbox("Horiontal Checking", &bools.horizontal_checking),
           add_checkbox("Vertical Checking", &bools.vertical_checking));
  add_pair(add_checkbox("Major Diagonal Checking", &bools.major_diagonal_checking),
           add_checkbox("Minor Diagonal Checking", &bools.minor_diagonal_checking));
}

void CustomPreparation::create_play_button() {
  play_button = MenuButton::createWithVoidFunction([this] { play(); }, "Play", "button", &widgets);
}

// The new game takes copies: this screen goes away with the switch.
void CustomPreparation::play() {
  const LevelData chosen_data = data;
  const LevelBools chosen_bools = bools;
  if (demo) {
    SceneManager::custom_demo(chosen_data, chosen_bools);
  } else {
    SceneManager::level_scene(8, chosen_data, chosen_bools);
  }
}

void CustomPreparation::layout_widgets() {
  widgets.scale_uniform(engine::Size(layer_size.width * 0.8f, layer_size.height), padding.y,
                        engine::Size(margin.x, margin.y));
  const float gap = padding.y;
  const float inner_height = widgets.total_height() + gap * static_cast<float>(widgets.size() + 1);
  scroll_view = create_scroll_view(layer_size.width, layer_size.height,
                                   std::max(inner_height, layer_size.height));
  scroll_view->setPosition(centerTop());
  addChild(scroll_view);
  // Top to bottom inside the scroll view's content, centred across it.
  float y = std::max(inner_height, layer_size.height) - gap;
  for (engine::Node* node : widgets) {
    const float h = node->getBoundingBox().size.height;
    node->setPosition(engine::Vec2(layer_size.width * 0.5f, y - h * 0.5f));
    y -= h + gap;
    scroll_view->getInnerContainer()->addChild(node);
  }
  fit_checkbox_labels();
}

// A check box's caption is centred under its box and wider than it: two long captions side by
// side ("Major Diagonal Checking", "Minor Diagonal Checking") would run into each other on a
// narrow screen, so each gets at most the distance between the two boxes.
void CustomPreparation::fit_checkbox_labels() {
  for (engine::Node* node : widgets) {
    auto* pair = dynamic_cast<PairBox*>(node);
    if (pair == nullptr) continue;
    const float room =
        std::abs(pair->get_second()->getPosition().x - pair->get_first()->getPosition().x) -
        padding.x;
    for (engine::Node* half : {pair->get_first(), pair->get_second()}) {
      auto* box = dynamic_cast<Checkbox*>(half);
      engine::Label* label = box ? box->get_label() : nullptr;
      if (label && label->width() > room) label->scaleByHeight(label->height(), room);
    }
  }
}

MySlider* CustomPreparation::find_slider(const std::string& caption) const {
  for (const auto& [name, slider] : sliders) {
    if (name == caption) return slider;
  }
  return nullptr;
}

Checkbox* CustomPreparation::find_checkbox(const std::string& caption) const {
  for (const auto& [name, box] : checkboxes) {
    if (name == caption) return box;
  }
  return nullptr;
}
