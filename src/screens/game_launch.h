#pragma once

// Starting a game from a button of the menus: the mode selection's cards and buttons and the
// locked modes' "Play once". One start per frame at most, so a second tap that lands in the same
// frame as the first neither builds a second game nor pays a second time; a paid start takes the
// coins only when the mode can start and gives them back when its level cannot be built.
class GameLaunch {
 public:
  // The mode has a level in this build (for the custom game: its set-up screen exists).
  static bool available(int mode);
  // Available, and no game was started yet in the running frame.
  static bool can_launch(int mode);
  // A new game of the mode with the parameters every mode starts from (the custom game opens its
  // set-up screen instead), in place of the running screen. False when nothing started.
  static bool launch(int mode);
  // The same after paying the price; a refused payment starts nothing (and leads to the store).
  static bool launch_paid(int mode, int price);
  // Starts a game the player has just paid the price for; the price is given back when the game
  // cannot start after all.
  static bool launch_bought(int mode, int price);

 private:
  static bool start(int mode);
};
