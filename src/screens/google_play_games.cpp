/*
 * Shows one button whose label and action depend on whether the player is signed in when the nodes
 * are built. A tap passes the request to the shared service manager and then asks for a delayed
 * refresh, so the button itself keeps no sign-in state.
 */
#include "screens/google_play_games.h"

#include "platform/google_play_manager.h"
#include "ui_kit/menu_button.h"

GooglePlayGames* GooglePlayGames::create() {
  auto* screen = new GooglePlayGames();
  // A failed init is deleted directly because the screen joins the autorelease pool only after
  // success; deleting a pooled object would free it twice.
  if (!screen->init()) {
    delete screen;
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

bool GooglePlayGames::init() {
  if (!MyLayerRefreshable::init()) return false;
  create_background("background");
  return true;
}

void GooglePlayGames::create_nodes() {
  GooglePlayManager* services = GooglePlayManager::get_instance();
  // The label follows the host's answer now; a sign-in that completes later shows on the next
  // entry.
  if (services->is_signed_in()) {
    MenuButton::createWithVoidFunction(
        [this] {
          GooglePlayManager::get_instance()->sign_out();
          refreshWithDelay();
        },
        "Sign out", "button", &nodes);
  } else {
    MenuButton::createWithVoidFunction(
        [this] {
          GooglePlayManager::get_instance()->sign_in();
          refreshWithDelay();
        },
        "Sign in", "button", &nodes);
  }
  nodes.scale_uniform(engine::Size(layer_size.width / 3, layer_size.height * 0.5f), padding.y,
                      engine::Size(margin.x, margin.y), 2);
  nodes.position_vertical(layer_size, padding.y);
}
