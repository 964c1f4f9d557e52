#pragma once

#include <string>

#include "desktop_application.h"

// Game-over screens with a known result for the end-to-end tests and the screenshots, started
// with the hidden option --test-scene (each records its game, as a game-over screen does):
//   game-over-championship  a Championship game that scored 5,000,000: the prize widget with
//                           8,017 coins and the Legend achievement
//   game-over-level-up      a Time Attack game of a player at level 4 whose experience reaches
//                           level 6: the level-up popup with its two cards
// An empty factory for a name that is not one of these.
DesktopApplication::SceneFactory screenTestSceneFactory(const std::string& name);
