#include "screens/store_button_mode.h"

#include "flow/scene_manager.h"
#include "progress/achievement_manager.h"
#include "progress/store_manager.h"
#include "screens/store_button_one_time.h"

StoreButtonOneTime* StoreButtonMode::create(const std::string& name, int price, int mode,
                                            NodeVector* out, const std::string& picture_key) {
  StoreButtonOneTime* button = StoreButtonOneTime::create(
      name, price, [mode] { StoreManager::get_instance()->unlock_mode(mode); }, out, picture_key);
  if (button == nullptr) return nullptr;
  // A mode whose level this build does not have shows no demo and earns nothing for trying.
  button->set_try_function([mode] {
    if (SceneManager::mode_demo(mode)) AchievementManager::get_instance()->unlock("Try");
  });
  if (StoreManager::get_instance()->check_mode(mode)) button->activate();
  return button;
}
