#pragma once

#include "board/board_services.h"
#include "scoring/scoring_services.h"

// The board's and the score's services as the game runs them: pictures of the active theme, the
// audio front, the player's settings, profile, achievements and coins.
BoardServices manager_board_services();
ScoringServices profile_scoring_services();

// Connects every board and every score calculator to the services above. Part of start-up.
void install_game_services();
