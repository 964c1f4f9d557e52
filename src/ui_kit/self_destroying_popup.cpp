/*
 * Gives a popup a limited life by running one action sequence on it: the start function, a wait,
 * then destroy. Both creators lead to init_self_destroying, which starts that sequence once the
 * panel is set up. Subclasses can pass their own start function through the constructor and call
 * the same initialiser.
 */
#include "ui_kit/self_destroying_popup.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"

SelfDestroyingPopup* SelfDestroyingPopup::create(const engine::Size& size,
                                                 const engine::Vec2& position,
                                                 const StartFunction& start, float lifetime,
                                                 const std::string& background_key,
                                                 bool has_close_button) {
  auto* popup = new SelfDestroyingPopup(start, lifetime, background_key, has_close_button);
  return engine::autoreleaseIfInitialised(popup, popup->init_self_destroying(size, position));
}

SelfDestroyingPopup* SelfDestroyingPopup::create(const engine::Size& size,
                                                 const engine::Vec2& position, float lifetime,
                                                 const std::string& background_key,
                                                 bool has_close_button) {
  // The null becomes an empty start function, which before_destroying skips.
  return create(size, position, nullptr, lifetime, background_key, has_close_button);
}

SelfDestroyingPopup::SelfDestroyingPopup(const StartFunction& start, float life,
                                         std::string background_key, bool has_close_button)
    : Popup(std::move(background_key), has_close_button), start_function(start), lifetime(life) {}

bool SelfDestroyingPopup::init_self_destroying(const engine::Size& size,
                                               const engine::Vec2& position) {
  // my_init runs only if init succeeded, and the countdown starts only after both, so a popup that
  // failed has no pending actions.
  if (!init() || !my_init(size, position)) return false;
  // The wait begins after the start function's step, and actions that function starts run
  // alongside it rather than delaying the end.
  runAction(engine::Sequence::create(engine::CallFunc::create([this] { before_destroying(); }),
                                     engine::DelayTime::create(lifetime),
                                     engine::CallFunc::create([this] { destroy(); })));
  return true;
}

// Despite the name, this runs at the beginning of the lifetime, not just before the popup goes.
void SelfDestroyingPopup::before_destroying() {
  if (start_function) start_function(this);
}
