#pragma once

#include <vector>

// Connects the progression rules (coins, unlocks, achievements) to sound and to the theme and sound
// pack lists. The rules are built without the presentation layer so they run headless in tests;
// the game calls this once at start-up.
void install_presentation_hooks();

// The sound packs the store says the player owns, in the audio front's table order: what start-up
// tells AudioManager::init().
std::vector<int> owned_sound_packs();
