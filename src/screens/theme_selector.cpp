/*
 * Shows the stored theme and lets two arrows step through the available ones. An arrow's touch
 * moves index, and change_theme() turns that into theme_id, redraws, saves the setting and applies
 * it before asking the running options screen to rebuild. index is a position in
 * available_themes(), while theme_id is the id found there, so a change to one has to be followed
 * by the other. Layout works from size_ and padding_, with sizes set before positions.
 */
#include "screens/theme_selector.h"

#include <algorithm>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/button.h"
#include "flow/scene_manager.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/theme.h"
#include "screens/options.h"

namespace {

engine::Label* theme_label(const std::string& text) {
  engine::Label* label = engine::Label::createWithTTF(text, AssetManager::get_instance()->font(),
                                                      static_cast<float>(font_size()));
  if (label != nullptr) {
    label->setTextColor(engine::Color4B(GET_THEME_COLOR_3B("otherText"), 255));
  }
  return label;
}

// A stored id the game does not ship has no name to show.
std::string theme_name(int id) {
  Theme* theme = AssetManager::get_instance()->get_theme(id);
  return theme != nullptr ? theme->get_name() : std::string();
}

}  // namespace

ThemeSelector* ThemeSelector::create(NodeVector* out) {
  auto* selector = new ThemeSelector();
  // Autoreleased before build() runs, so a selector whose build fails is still released by the
  // pool.
  selector->autorelease();
  if (!selector->build()) return nullptr;
  if (out != nullptr) out->push_back(selector);
  return selector;
}

bool ThemeSelector::build() {
  theme_id = PreferenceManager::get_instance()->get_preference<int>("Theme");
  // The last position holding the stored id; an id the player does not own starts at the first.
  const auto& themes = AssetManager::get_instance()->available_themes();
  index = 0;
  for (std::size_t i = 0; i < themes.size(); ++i) {
    if (themes[i].first == theme_id) index = static_cast<int>(i);
  }
  title = theme_label("Theme: ");
  // Uses the stored id, not index: when the id is not in the list, index is 0 but the name and
  // picture still belong to the stored id.
  name = theme_label(theme_name(theme_id));
  picture =
      engine::Sprite::create(AssetManager::get_instance()->get_theme_representative(theme_id));
  left_arrow = create_arrow("leftArrow", true);
  right_arrow = create_arrow("rightArrow", false);
  // Nothing is added until all five parts exist, because the layout methods use them without null
  // checks.
  if (!title || !name || !picture || !left_arrow || !right_arrow) return false;
  for (engine::Node* node :
       std::initializer_list<engine::Node*>{title, name, picture, left_arrow, right_arrow}) {
    addChild(node);
  }
  measure();
  // Has to be set before update_size(), which derives every part's height from size_.
  size_ = content_size_;
  update_size();
  update_position();
  return true;
}

engine::ui::Button* ThemeSelector::create_arrow(const std::string& key, bool left) {
  engine::ui::Button* arrow = engine::ui::Button::create(SM(key));
  if (arrow == nullptr) return nullptr;
  arrow->addTouchEventListener([this, left](engine::Ref*, engine::ui::TouchEventType type) {
    // The sound plays on press, but the step waits for Ended, so a touch that finishes in another
    // way changes no theme.
    if (type == engine::ui::TouchEventType::Began) AudioManager::play_sound("menuTap");
    if (type != engine::ui::TouchEventType::Ended) return;
    if (left) {
      select_previous();
    } else {
      select_next();
    }
  });
  return arrow;
}

void ThemeSelector::measure() {
  // Twice the padded picture width leaves room for the arrows, unless a text is wider. A 100 by
  // 100 picture with padding 10 gives 220 by 120 when both texts are narrower.
  const engine::Size shown = picture->getContentSize();
  content_size_ =
      engine::Size(std::max({(shown.width + padding_.x) * 2, title->getContentSize().width,
                             name->getContentSize().width}),
                   shown.height + 2 * padding_.y);
}

void ThemeSelector::select_previous() {
  const int count = static_cast<int>(AssetManager::get_instance()->available_themes().size());
  if (count == 0) return;
  // An index outside the list also lands on the last theme. With 4 themes, 0 becomes 3, 2 becomes
  // 1 and 7 becomes 3.
  index = index <= 0 || index >= count ? count - 1 : index - 1;
  change_theme();
}

void ThemeSelector::select_next() {
  const int count = static_cast<int>(AssetManager::get_instance()->available_themes().size());
  if (count == 0) return;
  // With 4 themes, 1 becomes 2 and 3 becomes 0; an index outside the list restarts at 0.
  index = index < 0 || index >= count - 1 ? 0 : index + 1;
  change_theme();
}

void ThemeSelector::change_theme() {
  const auto& themes = AssetManager::get_instance()->available_themes();
  // Also covers a direct call while the list is empty: nothing is shown or stored.
  if (index < 0 || index >= static_cast<int>(themes.size())) return;
  theme_id = themes[index].first;
  show_theme();
  PreferenceManager::get_instance()->set_preference<int>("Theme", theme_id);
  AssetManager::get_instance()->set_theme(-1);
  // The rebuild is delayed by the options screen: it destroys this selector, whose touch handler
  // is still running.
  if (auto* options = dynamic_cast<OptionsScreen*>(SceneManager::get_running_layer())) {
    options->refresh();
    options->recreate_info_bar();
  }
}

void ThemeSelector::show_theme() {
  picture->setTexture(AssetManager::get_instance()->get_theme_representative(theme_id));
  name->setString(theme_name(theme_id));
  // The new name and picture bring their own natural sizes, so they are fitted to the unchanged
  // size_ again.
  update_size();
  update_position();
}

void ThemeSelector::update_size() {
  // The height shares 0.2, 0.6 and 0.2 add up to h, and the width shares 0.64 and twice 0.18 to w.
  // For 220 by 120 with padding 10, h is 100 and w is 200, so the picture gets 60 by 128.
  const float h = size_.height - 2 * padding_.y;
  const float w = size_.width - 2 * padding_.x;
  title->scaleByHeight(h * 0.2f, size_.width);
  picture->scaleByHeight(h * 0.6f, w * 0.64f);
  name->scaleByHeight(h * 0.2f, size_.width);
  left_arrow->scaleByHeight(h * 0.4f, w * 0.18f);
  right_arrow->scaleByHeight(h * 0.4f, w * 0.18f);
}

void ThemeSelector::update_position() {
  // Placed first, because the other four parts take their places from the picture.
  picture->setPosition(position_);
  title->positionAbove(picture, padding_.y);
  name->positionBelow(picture, padding_.y);
  left_arrow->positionLeftOf(picture, padding_.x);
  right_arrow->positionRightOf(picture, padding_.x);
}
