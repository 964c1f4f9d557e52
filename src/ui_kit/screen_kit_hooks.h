#pragma once

// Connects the progression rules to the screen kit: achievement banners appear on the running
// screen (or the one the rules name) and the info bar's coin display follows every payment.
// The game calls this once at start-up, after install_presentation_hooks().
void install_screen_kit_hooks();
