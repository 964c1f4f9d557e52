#include "ui_kit/menu_button.h"

#include "engine/core/label.h"
#include "engine/ui/button.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/theme.h"
#include "ui_kit/screen_hooks.h"

namespace {

MenuButton* finish(MenuButton* button, NodeVector* out) {
  if (button != nullptr && out != nullptr) out->push_back(button);
  return button;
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

void MenuButton::update_size() {
  const float original = button->getContentSize().width;
  if (original > 0) button->setScale(size_.width / original);
  label->scaleByHeight(size_.height * 0.3f, size_.width * 0.75f);
}

void MenuButton::update_position() {
  button->setPosition(position_);
  label->setPosition(position_);
}
