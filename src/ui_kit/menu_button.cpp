/*
 * Builds a picture with a text label on top and turns a completed tap on it into a stored action.
 * The three other creators go through create() and then set that action, to a plain function or to
 * one that builds a screen and hands it to a ScreenHooks callback. init_button() makes the two
 * children and the touch listener and ends in update_size(), which fits both to size_. widen()
 * stretches the picture and then runs the same fitting with two-line labels allowed.
 */
#include "ui_kit/menu_button.h"

#include <algorithm>
#include <optional>

#include "engine/core/label.h"
#include "engine/ui/button.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/theme.h"
#include "ui_kit/screen_hooks.h"
#include "ui_kit/two_line_break.h"

namespace {

MenuButton* finish(MenuButton* button, NodeVector* out) {
  if (button != nullptr && out != nullptr) out->push_back(button);
  return button;
}

// The narrowest two lines a label's text breaks into, measured at the label's font size.
std::optional<float> two_line_width(const engine::Label* label) {
  // The callback measures each candidate part with a throwaway label; one that cannot be made
  // counts as width 0.
  return narrowest_two_line_width(label->getString(), [label](const std::string& part) {
    engine::Label* probe = engine::Label::createWithTTF(
        part, AssetManager::get_instance()->button_font(), label->getTTFFontSize());
    return probe != nullptr ? probe->getContentSize().width : 0.0f;
  });
}

}  // namespace

MenuButton* MenuButton::create(const std::string& label, const std::string& sprite_key,
                               NodeVector* out) {
  auto* button = new MenuButton();
  if (!engine::autoreleaseIfInitialised(button, button->init_button(label, sprite_key)))
    return nullptr;
  return finish(button, out);
}

MenuButton* MenuButton::createWithVoidFunction(const std::function<void()>& function,
                                               const std::string& label,
                                               const std::string& sprite_key, NodeVector* out) {
  // out is held back here because finish() adds the button; passing it on would list the button
  // twice.
  MenuButton* button = create(label, sprite_key, nullptr);
  if (button != nullptr) button->action = function;
  return finish(button, out);
}

MenuButton* MenuButton::createWithLayerCallback(const LayerFactory& function,
                                                const std::string& label,
                                                const std::string& sprite_key, NodeVector* out) {
  MenuButton* button = create(label, sprite_key, nullptr);
  if (button != nullptr) {
    button->action = [function] {
      // The screen is built at tap time, and only when the hook is set, so an unset hook leaves no
      // unused layer behind.
      if (ScreenHooks::push_scene) ScreenHooks::push_scene(function());
    };
  }
  return finish(button, out);
}

MenuButton* MenuButton::createWithLayerReplaceCallback(const LayerFactory& function,
                                                       const std::string& label,
                                                       const std::string& sprite_key,
                                                       NodeVector* out) {
  MenuButton* button = create(label, sprite_key, nullptr);
  if (button != nullptr) {
    button->action = [function] {
      if (ScreenHooks::change_scene) ScreenHooks::change_scene(function());
    };
  }
  return finish(button, out);
}

bool MenuButton::init_button(const std::string& text, const std::string& sprite_key) {
  AssetManager* assets = AssetManager::get_instance();
  button = engine::ui::Button::create(SM(sprite_key));
  label = engine::Label::createWithTTF(text, assets->button_font(),
                                       static_cast<float>(button_font_size()));
  if (button == nullptr || label == nullptr) return false;
  button->setZoomScale(0.02f);
  const engine::Color3B colour = sprite_key == "buttonInactive"
                                     ? engine::Color3B(70, 70, 70)
                                     : GET_THEME_COLOR_3B("menuButtonLabel");
  label->setTextColor(engine::Color4B(colour, 255));
  addChild(button);
  addChild(label, 1);
  button->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Began) AudioManager::play_sound("menuTap");
    if (type == engine::ui::TouchEventType::Ended && action) {
      // The action may rebuild the screen and destroy this button; keep a copy alive.
      auto run = action;
      run();
    }
  });
  content_size_ = size_ = button->getContentSize();
  update_size();
  return true;
}

void MenuButton::widen(float aspect) {
  const engine::Size picture = button->getContentSize();
  if (picture.width <= 0 || picture.height <= 0 || aspect <= 0) return;
  // The stretch runs through the middle, clear of the rounded ends (their caps are well under
  // half the picture's height wide).
  const float cap = std::min(picture.height * 0.45f, picture.width * 0.45f);
  button->setScale9Enabled(true);
  button->setCapInsets(engine::Rect(cap, 0, picture.width - 2 * cap, picture.height));
  button->setContentSize(engine::Size(picture.height * aspect, picture.height));
  // The shown scale is taken before content_size_ changes. A 200 x 100 picture shown at 100 x 50
  // has scale 0.5; with aspect 4 it becomes 400 x 100 and is shown at 200 x 50, so the height
  // stays.
  const float scale = size_.height / content_size_.height;
  content_size_ = button->getContentSize();
  size_ = engine::Size(content_size_.width * scale, content_size_.height * scale);
  may_break = true;
  label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  update_size();
}

void MenuButton::update_size() {
  const float original = button->getContentSize().width;
  if (original > 0) button->setScale(size_.width / original);
  // Drops an earlier two-line limit, so that each call starts again from one line.
  label->setMaxLineWidth(0);
  const float line = size_.height * 0.3f;
  const float room = size_.width * 0.75f;
  label->scaleByHeight(line, room);
  // A label that reached its full line height was not held back by the width, so breaking it would
  // gain nothing.
  if (!may_break || label->height() >= line * 0.99f) return;
  const float one_line = label->height();
  const std::optional<float> two = two_line_width(label);
  if (!two) return;
  // Two lines take a little less than twice one line's share, so they stay on the picture's face.
  label->setMaxLineWidth(*two + 1.0f);
  label->scaleByHeight(size_.height * 0.55f, room);
  if (label->height() * 0.5f <= one_line) {
    label->setMaxLineWidth(0);
    label->scaleByHeight(line, room);
  }
}

void MenuButton::update_position() {
  button->setPosition(position_);
  label->setPosition(position_);
}
