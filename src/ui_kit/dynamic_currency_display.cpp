#include "ui_kit/dynamic_currency_display.h"

#include <climits>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/core/sprite.h"
#include "progress/store_manager.h"
#include "ui_kit/label_animated.h"

DynamicCurrencyDisplay* DynamicCurrencyDisplay::create(NodeVector* out) {
  auto* display = new DynamicCurrencyDisplay();
  if (!engine::autoreleaseIfInitialised(
          display, display->init_display(StoreManager::get_instance()->get_currency())))
    return nullptr;
  if (out != nullptr) out->push_back(display);
  return display;
}

void DynamicCurrencyDisplay::refresh() {
  label->stopActionsOnAllSprites();
  label->stopAllActions();
  sprite->stopAllActions();
  // Letters are reused by the new text, so an interrupted swell or reveal must not leave them
  // shrunk or transparent.
  label->setAllCharsScale(1);
  label->setAllCharsOpacity(255);
  set_label_string();
  update_size();
  update_position();
}

void DynamicCurrencyDisplay::add_currency(int n) {
  // The balance saturates like the store's own, rather than wrapping to a negative amount.
  const long long sum = static_cast<long long>(amount) + n;
  amount = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
  refresh();
  label->animateInSwell(0.2f);
}

void DynamicCurrencyDisplay::remove_currency(int n) {
  if (amount < n) {
    refresh();
    std::vector<engine::FiniteTimeAction*> shakes;
    for (int i = 0; i < 10; ++i) {
      shakes.push_back(engine::MoveBy::create(0.05f, engine::Vec2(i % 2 == 0 ? 10.0f : -10.0f, 0)));
    }
    runAction(engine::Sequence::create(shakes));
    return;
  }
  amount -= n;
  refresh();
  label->animateInRevealFromLeft(0.2f);
}
