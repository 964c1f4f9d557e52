/*
 * Defines the shared hooks, empty at start, and empties them again on reset.
 */
#include "level/level_hooks.h"

std::function<void(int, const Score&)> LevelHooks::game_over;
std::function<void()> LevelHooks::leave;
std::function<void(Level&)> LevelHooks::save_failed;

void LevelHooks::reset() {
  game_over = nullptr;
  leave = nullptr;
  save_failed = nullptr;
}
