#pragma once

#include <functional>

#include "scoring/score.h"

class MyLayer;
namespace engine {
class Node;
}

// How the scene manager builds the screens. The screens sit above the scene manager (they switch
// through it), so it reaches them through these factories, which start-up sets. A factory that is
// not set means the screen is not in the game: the scene manager does nothing for it and a menu
// leaves its button out. Tests set the ones they need.
struct ScreenFactories {
  // The loading screen is the one screen built before the themes: a plain engine layer.
  static std::function<engine::Node*()> loading;
  static std::function<MyLayer*()> main_menu;
  static std::function<MyLayer*(int mode, const Score& score)> game_over;
  static std::function<MyLayer*()> store;
  static std::function<MyLayer*()> mode_select;
  static std::function<MyLayer*()> options;
  static std::function<MyLayer*()> statistics;
  static std::function<MyLayer*()> about;
  static std::function<MyLayer*()> google_play;
  // The custom game's set-up screen; `demo` is its demo form, which plays a game and returns.
  static std::function<MyLayer*(bool demo)> custom_preparation;

  static void reset();
};
