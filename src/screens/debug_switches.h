#pragma once

// Compile-time switches for the developer. Players get the game with all of them off except the
// preference list, which helps them (and support) read what the game has stored.

// The engine's frame statistics readout from start-up on.
constexpr bool SHOW_STATS = false;
// The options screen's last page lists every stored preference.
constexpr bool SHOW_PREFERENCES = true;
