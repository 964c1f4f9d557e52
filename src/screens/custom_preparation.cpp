#include "screens/custom_preparation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/swapping_mode.h"
#include "engine/core/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "flow/scene_manager.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "ui_kit/checkbox.h"
#include "ui_kit/layer_functions.h"
#include "ui_kit/menu_button.h"
#include "ui_kit/my_slider.h"
#include "ui_kit/pair_box.h"
#include "ui_kit/two_line_break.h"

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

namespace {

// What a node and everything under it draw, in its parent's space. A widget's carrier never moves
// or scales and draws nothing itself, so only its parts count.
std::optional<engine::Rect> drawn_box(const engine::Node* node) {
  const bool widget = dynamic_cast<const MyNode*>(node) != nullptr;
  std::optional<engine::Rect> box;
  const engine::Size& size = node->getContentSize();
  if (!widget && size.width > 0 && size.height > 0) box = node->getBoundingBox();
  const engine::AffineTransform to_parent =
      widget ? engine::AffineTransform::IDENTITY : node->getNodeToParentTransform();
  for (const engine::Node* child : node->getChildren()) {
    if (!child->isVisible()) continue;
    const std::optional<engine::Rect> inner = drawn_box(child);
    if (!inner) continue;
    const engine::Rect part = to_parent.apply(*inner);
    box = box ? box->unionWithRect(part) : part;
  }
  return box;
}

// A widget places its parts only when it is placed, so it is placed where it stands first.
float drawn_height(engine::Node* node) {
  node->setPosition(node->getPosition());
  const std::optional<engine::Rect> box = drawn_box(node);
  return box ? box->size.height : 0.0f;
}

// The width of a text in the font and size check-box captions are made with (unscaled units).
float caption_width(const std::string& text) {
  engine::Label* probe = engine::Label::createWithTTF(text, AssetManager::get_instance()->font(),
                                                      static_cast<float>(font_size()));
  return probe ? probe->getContentSize().width : 0.0f;
}

// The narrowest two lines a caption breaks into (unscaled units).
std::optional<float> two_line_width(const std::string& text) {
  return narrowest_two_line_width(text, caption_width);
}

}  // namespace

// The design scales the column by the widgets' boxes; text larger than 100 % stands out of them (a
// slider's caption then takes more than its half, and the plus and minus buttons reach above the
// bar at any size). So the column is stacked by what each widget really draws, and when that is
// taller than the screen the whole column shrinks until it fits.
void CustomPreparation::layout_widgets() {
  const float gap = padding.y;
  widgets.scale_uniform(engine::Size(layer_size.width * 0.8f, layer_size.height), gap,
                        engine::Size(margin.x, margin.y));
  fit_checkbox_labels();
  const float room = layer_size.height - gap * static_cast<float>(widgets.size() + 1);
  for (int attempt = 0; attempt < 4; ++attempt) {
    float drawn = 0;
    for (engine::Node* node : widgets) drawn += drawn_height(node);
    if (drawn <= room || drawn <= 0) break;
    const float shrink = room / drawn;
    for (engine::Node* node : widgets) node->setScale(node->getScale() * shrink);
    fit_checkbox_labels();
  }
  float inner_height = gap;
  for (engine::Node* node : widgets) inner_height += drawn_height(node) + gap;
  const float content_height = std::max(inner_height, layer_size.height);
  scroll_view = create_scroll_view(layer_size.width, layer_size.height, content_height);
  scroll_view->setPosition(centerTop());
  addChild(scroll_view);
  // Top to bottom inside the scroll view's content, centred across it.
  float top = content_height - gap;
  for (engine::Node* node : widgets) {
    node->setPosition(engine::Vec2(layer_size.width * 0.5f, 0));
    const std::optional<engine::Rect> box = drawn_box(node);
    const float above = box ? box->getMaxY() : 0.0f;
    node->setPositionY(top - above);
    top -= (box ? box->size.height : 0.0f) + gap;
    scroll_view->getInnerContainer()->addChild(node);
  }
}

// A check box's caption is centred under its box and wider than it: two captions side by side
// may take at most nine tenths of the distance between the two boxes. A long caption ("Major
// Diagonal Checking") would be tiny on one line, so it may break into two at a space; both captions
// of a pair keep the same number of lines (so their boxes stay level), and every caption on the
// screen gets one size: the largest that lets each of them fit, no larger than the design's.
void CustomPreparation::fit_checkbox_labels() {
  struct Caption {
    engine::Label* label;
    float one_line;  // unscaled widths
    std::optional<float> two_lines;
  };
  struct Pair {
    std::vector<Caption> captions;
    float room = 0;
    float most = 0;  // the design's caption scale
  };
  std::vector<Pair> pairs;
  for (engine::Node* node : widgets) {
    if (auto* pair = dynamic_cast<PairBox*>(node)) pair->setPosition(pair->getPosition());
  }
  for (engine::Node* node : widgets) {
    auto* pair = dynamic_cast<PairBox*>(node);
    if (pair == nullptr) continue;
    Pair fitted;
    // A tenth of the distance stays free between the two captions.
    fitted.room =
        std::abs(pair->get_second()->getPosition().x - pair->get_first()->getPosition().x) * 0.9f;
    for (engine::Node* half : {pair->get_first(), pair->get_second()}) {
      auto* box = dynamic_cast<Checkbox*>(half);
      engine::Label* label = box ? box->get_label() : nullptr;
      if (label == nullptr) continue;
      // The design's size, on one line, as the check box's own layout gives it.
      label->setMaxLineWidth(0);
      box->update_size();
      fitted.most = std::max(fitted.most, label->getScale());
      fitted.captions.push_back(
          {label, label->getContentSize().width, two_line_width(label->getString())});
    }
    if (!fitted.captions.empty() && fitted.room > 0) pairs.push_back(fitted);
  }
  // The scale a pair allows with its captions on this many lines (0 when it cannot).
  auto pair_scale = [](const Pair& pair, int lines) {
    float scale = pair.most;
    for (const Caption& c : pair.captions) {
      const std::optional<float> width =
          lines == 1 ? std::optional<float>(c.one_line) : c.two_lines;
      if (!width || *width <= 0) return 0.0f;
      scale = std::min(scale, pair.room / *width);
    }
    return scale;
  };
  float common = -1;
  for (const Pair& pair : pairs) {
    const float best = std::max(pair_scale(pair, 1), pair_scale(pair, 2));
    common = common < 0 ? best : std::min(common, best);
  }
  if (common <= 0) return;
  for (const Pair& pair : pairs) {
    const bool two_lines = pair_scale(pair, 1) < common;
    for (const Caption& c : pair.captions) {
      if (two_lines) {
        c.label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        c.label->setMaxLineWidth(*c.two_lines + 1.0f);
      }
      c.label->setScale(common);
    }
  }
  // The boxes go back over their captions at the captions' new heights.
  for (engine::Node* node : widgets) {
    if (auto* pair = dynamic_cast<PairBox*>(node)) pair->setPosition(pair->getPosition());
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
