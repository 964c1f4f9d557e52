/*
 * Assembles a bar from a background, a back button, two mute switches and a balance, all created
 * together or not at all. Sizes derive from the bar's own size, and positions then derive from
 * those sizes, so update_size() has to run before update_position().
 */
#include "ui_kit/info_bar.h"

#include "engine/core/sprite.h"
#include "engine/ui/button.h"
#include "persistence/preference_manager.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"
#include "ui_kit/checkbox.h"
#include "ui_kit/dynamic_currency_display.h"
#include "ui_kit/screen_hooks.h"

InfoBar* InfoBar::create() {
  auto* bar = new InfoBar();
  return engine::autoreleaseIfInitialised(bar, bar->init_bar());
}

bool InfoBar::init_bar() {
  engine::Sprite* picture = engine::Sprite::create(SM("infoBG"));
  currency = DynamicCurrencyDisplay::create();
  const std::string back_picture = SM("backButton");
  back = engine::ui::Button::create(back_picture, back_picture, back_picture);
  // The callback reads the setting back from the preferences under the same key the switch was
  // given.
  music = tumbrix::Checkbox::createWithPreferenceAndFunction(
      "MusicMuted",
      [] {
        AudioManager::set_mute_music(
            PreferenceManager::get_instance()->get_preference<bool>("MusicMuted"));
      },
      nullptr, "muteMusicBG", "muteMusicFG");
  sound = tumbrix::Checkbox::createWithPreferenceAndFunction(
      "SoundMuted",
      [] {
        AudioManager::set_mute_sound(
            PreferenceManager::get_instance()->get_preference<bool>("SoundMuted"));
      },
      nullptr, "muteSoundBG", "muteSoundFG");
  // Nothing is attached until all five parts exist, so a failure never leaves a half-filled bar.
  if (picture == nullptr || currency == nullptr || back == nullptr || music == nullptr ||
      sound == nullptr) {
    return false;
  }
  background = picture;
  // The lower order keeps the background behind the controls at 6.
  addChild(background, 4);
  addChild(currency, 6);
  addChild(back, 6);
  addChild(music, 6);
  addChild(sound, 6);
  back->addTouchEventListener([](engine::Ref*, engine::ui::TouchEventType type) {
    // Only a completed tap counts, so pressing down or dragging does nothing.
    if (type != engine::ui::TouchEventType::Ended) return;
    AudioManager::play_sound("menuTap");
    if (ScreenHooks::go_back) ScreenHooks::go_back();
  });
  content_size_ = size_ = background->getContentSize();
  return true;
}

// Only sizes change here; update_position() or refresh() must follow to move the parts.
void InfoBar::set_dimensions(float height, float width) {
  size_ = engine::Size(width, height);
  update_size();
}

void InfoBar::update_size() {
  // A bar of 1000 by 100 gets padding of 20 and 10, which leaves controls 80 high with a width
  // argument of 250.
  padding_ = engine::Vec2(size_.width * 0.02f, size_.height * 0.1f);
  background->scaleLoose(size_);
  const float h = size_.height - 2 * padding_.y;
  const float w = size_.width * 0.25f;
  back->scaleByHeight(h, w);
  music->scaleByHeight(h, w);
  sound->scaleByHeight(h, w);
  currency->scaleByHeight(h, w);
  back->setCustomTouchArea(1, 2.5f);
  music->setCustomTouchArea(1, 2.5f);
  sound->setCustomTouchArea(1, 2.5f);
}

void InfoBar::update_position() {
  background->setPosition(position_);
  back->positionRightOf(leftCenter(), padding_.x);
  currency->positionLeftOf(rightCenter(), padding_.x);
  // Each switch is placed from its left neighbour, so the order back, music, sound matters.
  music->positionRightOf(back, padding_.x);
  sound->positionRightOf(music, padding_.x);
}

void InfoBar::refresh() {
  update_size();
  update_position();
  update_mute_buttons();
}

void InfoBar::update_mute_buttons() {
  music->refresh();
  sound->refresh();
}
