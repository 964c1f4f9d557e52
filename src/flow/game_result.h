#pragma once

#include <cstdint>

#include "scoring/score.h"

// Recording a finished game in the player's records: the game-over screen does it, and so does
// the back action when a finished game is left before that screen shows. Kept below the screens
// so the scene manager can record without knowing them.
namespace GameResult {

// Last score, high scores, plays, lifetime games (not for Custom), the saved game deleted and,
// for Championship, its prize.
void commit(const Score& score, int mode);
// The Championship prize: at most one of Pro, Legend, Champ, and the coins.
void championship_game_over(const Score& score);
// Coins a Championship score wins; computed from the full 64-bit score.
int championship_reward(std::uint64_t score);

}  // namespace GameResult
