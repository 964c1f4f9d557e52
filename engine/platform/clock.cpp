#include "engine/platform/clock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
bool pinned = false;
long long pinnedNs = 0;
// Game time is counted in femtoseconds and carried between frames: 1/60 s has no exact binary
// form, and counting whole nanoseconds would make 60 frames of 1/60 s fall short of one second.
constexpr long long kFemtoPerNano = 1'000'000;
long long carryFs = 0;
}  // namespace

long long Clock::nowNanoseconds() {
  if (pinned) return pinnedNs;
  using namespace std::chrono;
  return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::pin(long long nanoseconds) {
  pinned = true;
  pinnedNs = nanoseconds;
  carryFs = 0;
}

void Clock::unpin() {
  pinned = false;
  carryFs = 0;
}

bool Clock::isPinned() { return pinned; }

void Clock::advance(double seconds) {
  // Time never runs backwards, and a broken frame time must not poison the clock.
  if (!pinned || !std::isfinite(seconds) || seconds <= 0.0) return;
  if (seconds > 1e9) seconds = 1e9;  // over thirty years in one frame is a broken frame time
  if (seconds >= 1000.0) {
    pinnedNs += std::llround(seconds * 1e9);
    return;
  }
  carryFs += std::llround(seconds * 1e15);
  pinnedNs += carryFs / kFemtoPerNano;
  carryFs %= kFemtoPerNano;
}

}  // namespace engine
