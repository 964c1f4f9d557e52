/*
 * Builds a one-time store button whose purchase unlocks a theme and whose try action starts a demo
 * of it, granting an achievement only if the demo call returns true.
 */
#include "screens/store_button_theme.h"

#include "flow/scene_manager.h"
#include "progress/achievement_manager.h"
#include "progress/store_manager.h"
#include "screens/store_button_one_time.h"

StoreButtonOneTime* StoreButtonTheme::create(const std::string& name, int price, int theme,
                                             NodeVector* out) {
  StoreButtonOneTime* button = StoreButtonOneTime::create(
      name, price, [theme] { StoreManager::get_instance()->unlock_theme(theme); }, out);
  if (button == nullptr) return nullptr;
  // Captured by value, since the button keeps this function after create() has returned.
  button->set_try_function([theme] {
    if (SceneManager::theme_demo(theme)) AchievementManager::get_instance()->unlock("Try");
  });
  if (StoreManager::get_instance()->check_theme(theme)) button->activate();
  return button;
}
