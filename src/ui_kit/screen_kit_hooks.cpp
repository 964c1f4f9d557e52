/*
 * Fills in the progression hooks with functions that find the running screen at the moment of each
 * call, so they keep working as screens change.
 */
#include "ui_kit/screen_kit_hooks.h"

#include <utility>

#include "progress/progress_hooks.h"
#include "ui_kit/achievement_display.h"
#include "ui_kit/my_layer.h"
#include "ui_kit/screen_hooks.h"

void install_screen_kit_hooks() {
  ProgressHooks::show_achievement_popup = [](Achievement* achievement, MyLayer* layer, int index,
                                             std::function<void()> on_removed) {
    // A layer named by the caller wins; the running one is only the fallback.
    if (layer == nullptr) layer = ScreenHooks::running_layer();
    // With no screen to show it on, the banner waits in the queue for the next screen.
    if (layer != nullptr) {
      AchievementDisplay::createWithAnimation(achievement, layer, index, std::move(on_removed));
    }
  };
  // With no running layer the change is simply not displayed; nothing is stored for later.
  ProgressHooks::currency_added = [](int amount) {
    if (MyLayer* layer = ScreenHooks::running_layer()) layer->add_currency(amount);
  };
  ProgressHooks::currency_removing = [](int amount) {
    if (MyLayer* layer = ScreenHooks::running_layer()) layer->remove_currency(amount);
  };
}
