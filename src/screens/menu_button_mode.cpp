#include "screens/menu_button_mode.h"

#include "flow/scene_manager.h"
#include "progress/store_manager.h"
#include "screens/game_launch.h"
#include "screens/menu_button_champ.h"
#include "ui_kit/menu_button.h"

MenuButton* MenuButtonMode::create(int mode, const std::string& text, NodeVector* out) {
  if (!StoreManager::get_instance()->check_mode(mode)) {
    return MenuButton::createWithVoidFunction([] { SceneManager::store_scene_popup(); }, text,
                                              "buttonInactive", out);
  }
  // Championship's button shows its own title and fee; it stays out of the caller's list.
  if (mode == 2) return MenuButtonChamp::create();
  return MenuButton::createWithVoidFunction([mode] { GameLaunch::launch(mode); }, text, "button",
                                            out);
}
