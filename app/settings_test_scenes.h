#pragma once

#include <string>

#include "desktop_application.h"

// The settings and records screens on their own, for scripts and screenshots before a menu
// leads to them, started with the hidden option --test-scene:
//   options-PAGE[-THEME]        the options screen turned to page PAGE (1-5)
//   stats-top[-THEME], stats-bottom[-THEME]
//                               the statistics screen, both lists scrolled to their top or end
//   about[-THEME]               the credits
// THEME is a theme id the screen is shown in and that is stored as the player's choice (default:
// the stored theme). An empty factory for a
// name that is not one of these.
DesktopApplication::SceneFactory settingsTestSceneFactory(const std::string& name);
