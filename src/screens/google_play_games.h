#pragma once

#include "ui_kit/my_layer_refreshable.h"

// The online-games screen behind the menu's controller button: one button that signs the player
// in to the online services or out of them, as the host reports the state at each rebuild.
class GooglePlayGames : public MyLayerRefreshable {
 public:
  static GooglePlayGames* create();

  void create_nodes() override;

 protected:
  GooglePlayGames() : MyLayerRefreshable(true) {}
  bool init() override;
};
