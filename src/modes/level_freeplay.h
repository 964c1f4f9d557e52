#pragma once

#include "level/level.h"

// Freeplay: no timer, no swap counting, no end; the player leaves when they like.
class LevelFreeplay : public Level {
 public:
  using Level::Level;
};
