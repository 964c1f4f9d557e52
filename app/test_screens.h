#pragma once

#include <string>

#include "desktop_application.h"

// Small screens the end-to-end tests start with the hidden option --test-scene NAME, so the
// program's input, scripts and life cycle can be checked before any game screen exists.
//   touch   a "Play" label that counts its presses, a hidden "Secret" label, and a status line
//           that reports every touch outside "Play" as "touch X,Y -> X,Y" (design units),
//           "frames N" counting its updates, "clock MS" showing the engine clock, and
//           "back N" counting back keys, "launches N" counting starts in the key-value store
//           (written when the program ends)
//   level-showcase[-THEME]  see level_test_scenes.h (builds with the game's levels)
//   game-over-championship, game-over-level-up  see screen_test_scenes.h
//   options-PAGE[-THEME], stats-top[-THEME], stats-bottom[-THEME], about[-THEME]
//                           see settings_test_scenes.h
// An empty factory for an unknown name.
DesktopApplication::SceneFactory testSceneFactory(const std::string& name);
