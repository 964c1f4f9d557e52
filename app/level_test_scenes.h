#pragma once

#include <string>

#include "desktop_application.h"

// Level screens with a known board for the end-to-end tests and the screenshots, started with the
// hidden option --test-scene:
//   level-showcase[-THEME]  a Standard game in the theme with that id (default 0) whose bottom
//                           rows hold "aabaad" under an 'a' at (1, 2): `swap 0 2 1 2` makes a
//                           line of five, a combo with its congratulation, two cascades and a
//                           special block at the first refill.
//   custom-setup[-THEME]    the custom game's set-up screen in the theme with that id, for its
//                           screenshots; "Play" starts the chosen game.
//   tutorial[-THEME]        the tutorial in that theme, as --mode 0 starts it in the player's.
//   big-board[-THEME]       a Freeplay game on the largest board a custom game allows, 100 x 100,
//                           for the measurements of a still board.
// An empty factory for a name that is not one of these.
DesktopApplication::SceneFactory levelTestSceneFactory(const std::string& name);
