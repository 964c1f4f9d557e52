#pragma once

namespace engine {

// The one source of wall-clock time for the game. Tests and scripts pin it so that gifts, timers
// and saved timestamps are reproducible; pinned time then moves only with game time.
class Clock {
 public:
  // Nanoseconds since the Unix epoch: the pinned value while pinned, the system clock otherwise.
  static long long nowNanoseconds();
  static void pin(long long nanoseconds);
  static void unpin();
  static bool isPinned();
  // Adds game time while pinned (the director calls this every frame); does nothing otherwise.
  static void advance(double seconds);
};

}  // namespace engine
