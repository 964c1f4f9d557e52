/*
 * Shows a panel that holds back touches from what lies beneath it, and takes it away again. Setup
 * fixes the size first, then fits the background to it, then places the close button against the
 * background's edges, so that order matters. Closing by the button goes through the shrinking
 * animation to destroy(), which runs the exit function and removes the panel. The closing and
 * destroyed flags keep either stage from running twice.
 */
#include "ui_kit/popup.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/scale_actions.h"
#include "engine/core/sprite.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/ui/button.h"
#include "presentation/asset_manager.h"
#include "presentation/audio_manager.h"

Popup* Popup::create(const engine::Size& size, const engine::Vec2& position,
                     const std::string& background_key, bool has_close_button) {
  auto* popup = new Popup(background_key, has_close_button);
  return engine::autoreleaseIfInitialised(popup, popup->init() && popup->my_init(size, position));
}

Popup::Popup(std::string key, bool close)
    : background_key(std::move(key)), has_close_button(close) {}

bool Popup::init() {
  if (!engine::Layer::init()) return false;
  // The panel fades and shrinks as one.
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Returning true claims the touch, and with swallowing switched on it is not passed on to
  // listeners behind the panel.
  listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, this);
  return true;
}

bool Popup::my_init(const engine::Size& size, const engine::Vec2& position) {
  set_size_and_position(size, position);
  create_background();
  create_close_button();
  return true;
}

void Popup::set_size_and_position(const engine::Size& size, const engine::Vec2& position) {
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  setPosition(position);
  setContentSize(size);
}

void Popup::create_background() {
  // An earlier background is removed first, so a repeated call replaces the picture instead of
  // stacking a second one.
  if (background != nullptr) background->removeFromParentAndCleanup(true);
  background = engine::Sprite::create(SM(background_key));
  background->scaleLoose(getContentSize());
  // With its anchor and position both at zero the sprite starts at the panel's corner, and the
  // order of -1 keeps it behind nodes added at the default order.
  background->setAnchorPoint(engine::Vec2::ZERO);
  background->setPosition(engine::Vec2::ZERO);
  addChild(background, -1);
}

void Popup::create_close_button() {
  if (!has_close_button) return;
  if (close_button != nullptr) close_button->removeFromParentAndCleanup(true);
  const std::string picture = SM("closeButton");
  close_button = engine::ui::Button::create(picture, picture, picture);
  close_button->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Began) AudioManager::play_sound("menuTap");
    // The sound plays on the press but closing waits for the release, so a touch that is cancelled
    // leaves the panel open.
    if (type == engine::ui::TouchEventType::Ended) destroy_with_animation();
  });
  const engine::Size panel = getContentSize();
  // The button scales with the panel: on one of 800x600 it is 60 high, with a gap of 40 to the
  // right edge and 30 to the top.
  close_button->scaleByHeight(panel.height * 0.1f);
  close_button->positionLeftOf(background->rightEdge(), panel.width * 0.05f);
  close_button->positionBelow(background->topEdge(), panel.height * 0.05f);
  addChild(close_button, 1);
}

engine::Vec2 Popup::get_center() const {
  const engine::Size box = engine::Layer::getBoundingBox().size;
  return engine::Vec2(box.width * 0.5f, box.height * 0.5f);
}

void Popup::add_node(engine::Node* node) {
  node->setPosition(get_center());
  addChild(node);
}

void Popup::destroy_with_animation() {
  if (closing) return;
  // Set before the animation starts, so a second tap during it cannot queue another sequence. The
  // shrink and the pause take half a second each, so destroy() follows after about one second.
  closing = true;
  runAction(engine::Sequence::create(
      engine::EaseElasticIn::create(engine::ScaleTo::create(0.5f, 0), 2.0f),
      engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { destroy(); })));
}

void Popup::destroy() {
  if (destroyed) return;
  // The exit function may drop the last other reference to the panel.
  engine::RefPtr<Popup> keep(this);
  // Marked before the exit function runs, so if that function calls destroy() again the call
  // returns at once instead of running it a second time.
  destroyed = true;
  if (on_exit) on_exit();
  removeFromParentAndCleanup(true);
}
