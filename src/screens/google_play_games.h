#pragma once

#include "ui_kit/my_layer_refreshable.h"

// The online-services screen, opened from the main menu's controller button: one button that
// signs the player in or out, whichever the host says is the other state.
class GooglePlayGames : public MyLayerRefreshable {
 public:
  static GooglePlayGames* create();
  void create_nodes() override;

 protected:
  bool init() override;

 private:
  GooglePlayGames() : MyLayerRefreshable(true) {}
};
