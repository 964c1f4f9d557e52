/*
 * Runs one button through two states: an optional paid offer of extra moves, then a replay of the
 * mode. initialize fixes the base scale and starts either the offer animation or switch_mode,
 * which turns the back key on and commits the screen's values. A tap goes through on_tap to
 * button_function, where offering_moves picks the path. Both paths add what they charge to taken,
 * and a failed start ends in refund, which returns that sum and lets the button be tapped again.
 */
#include "screens/replay_button.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/rotate_actions.h"
#include "engine/actions/scale_actions.h"
#include "engine/core/sprite.h"
#include "engine/ui/button.h"
#include "flow/scene_manager.h"
#include "flow/screen_factories.h"
#include "persistence/save_manager.h"
#include "presentation/asset_manager.h"
#include "progress/store_manager.h"
#include "screens/game_over.h"
#include "ui_kit/screen_hooks.h"

namespace {

// The icon is drawn on the button at half its height.
constexpr float kIconShare = 0.5f;

StoreManager& store() { return *StoreManager::get_instance(); }

engine::FiniteTimeAction* pulse(float base, float seconds) {
  return engine::Sequence::create(engine::ScaleTo::create(seconds, 0.9f * base),
                                  engine::ScaleTo::create(seconds, base));
}

}  // namespace

ReplayButton* ReplayButton::create(int mode, GameOver* screen) {
  auto* node = new ReplayButton(mode, screen);
  node->autorelease();
  // The node is already autoreleased, so a failed init needs no release here.
  if (!node->init_button()) return nullptr;
  if (screen != nullptr) screen->addChild(node, 1);
  return node;
}

bool ReplayButton::init_button() {
  offering_moves = (mode == 1 || mode == 5) && SaveManager::can_get_moves();
  // The back key stays off until switch_mode runs, at once without an offer or after the offer's
  // animation.
  if (screen != nullptr) screen->set_back_key_enabled(false);
  button = engine::ui::Button::create(SM("replayButton"));
  icon = engine::Sprite::create(SM("getMoves"));
  if (button == nullptr || icon == nullptr) return false;
  button->setZoomScale(0.02f);
  addChild(button);
  addChild(icon, 1);
  button->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended) on_tap();
  });
  content_size_ = button->getContentSize();
  size_ = content_size_;
  base_scale = getScale();
  update_size();
  return true;
}

// Gives the icon's scale for a button scale of base. With a button 200 high, an icon 50 high and
// base 1, the result is 0.5 * 200 / 50 = 2, so the icon is drawn 100 high. An icon without height
// keeps base, which avoids dividing by zero.
float ReplayButton::icon_scale(float base) const {
  const float icon_height = icon->getContentSize().height;
  if (icon_height <= 0) return base;
  return base * kIconShare * button->getContentSize().height / icon_height;
}

void ReplayButton::update_size() {
  button->setScale(scale_x_);
  icon->setScale(icon_scale(scale_x_));
}

void ReplayButton::update_position() {
  button->setPosition(position_);
  icon->setPosition(position_);
}

void ReplayButton::initialize(const engine::Size& size, const engine::Vec2& position) {
  scaleByHeight(size.height, size.width);
  setPosition(position);
  // The animations scale to absolute values, so they need the fitted scale, not the one read in
  // init_button.
  base_scale = getScale();
  if (offering_moves) {
    disappear();
  } else {
    switch_mode(0);
  }
}

void ReplayButton::disappear() {
  // Builds a new sequence per call, because one action cannot run on two nodes.
  auto offer = [](float base) {
    return engine::Sequence::create(engine::Repeat::create(pulse(base, 0.7f), 3),
                                    engine::ScaleTo::create(0.4f, 0.01f * base));
  };
  icon->runAction(offer(icon_scale(base_scale)));
  button->runAction(engine::Sequence::create(
      offer(base_scale), engine::CallFunc::create([this] { switch_mode(0.4f); })));
}

void ReplayButton::switch_mode(float duration) {
  if (screen != nullptr) {
    screen->set_back_key_enabled(true);
    screen->commit_values();
  }
  offering_moves = false;
  icon->setTexture(SM("replayArrow"));
  for (engine::Node* part :
       {static_cast<engine::Node*>(button), static_cast<engine::Node*>(icon)}) {
    // The offer leaves both parts at a hundredth of their size, so the target comes from
    // base_scale, not from their current scale.
    const float base = part == icon ? icon_scale(base_scale) : base_scale;
    part->stopAllActions();
    part->runAction(
        engine::Sequence::create(engine::ScaleTo::create(duration, base), pulse(base, 10.0f)));
  }
}

void ReplayButton::on_tap() {
  if (busy) return;
  busy = true;
  taken = 0;
  if (mode == 2) {
    if (!store().remove_currency(kChampionshipPrice)) {
      busy = false;
      return;
    }
    taken = kChampionshipPrice;
  }
  button_function();
}

void ReplayButton::button_function() {
  if (offering_moves) {
    get_moves_function();
    return;
  }
  icon->runAction(
      engine::Sequence::create(engine::RotateBy::create(0.25f, 180),
                               engine::CallFunc::create([this] { replay_function(); })));
}

void ReplayButton::get_moves_function() {
  // The charge comes last in the condition, so a null or committed screen costs nothing.
  if (screen == nullptr || screen->is_committed() || !store().remove_currency(kMovesPrice)) {
    refund();
    return;
  }
  taken += kMovesPrice;
  // Counted before the game is restored, so the restored game carries the count on.
  screen->set_revived(true);
  SaveManager::got_moves();
  if (!SceneManager::level_scene_revive()) {
    screen->set_revived(false);
    refund();
  }
}

void ReplayButton::replay_function() {
  if (!store().check_mode(mode)) {
    if (!store().remove_currency(kTriedModePrice)) {
      refund();
      return;
    }
    // In mode 2 the fee from on_tap is already in taken, so a failed replay gives back 1000 + 250
    // = 1250.
    taken += kTriedModePrice;
  }
  if (!replay()) refund();
}

bool ReplayButton::replay() {
  if (mode == 8) {
    MyLayer* setup =
        ScreenFactories::custom_preparation ? ScreenFactories::custom_preparation(false) : nullptr;
    if (setup == nullptr) return false;
    SceneManager::change_scene(setup);
    return true;
  }
  return SceneManager::level_scene(mode);
}

void ReplayButton::refund() {
  if (taken > 0) store().add_currency(taken);
  taken = 0;
  busy = false;
}
