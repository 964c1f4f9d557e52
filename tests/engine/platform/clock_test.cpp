/*
 * Checks the clock in its two modes: unpinned it follows system time, pinned it stands still until
 * advance() adds game time. The mode is shared by the process, so each test sets it first.
 */
#include "engine/platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

using engine::Clock;

TEST(Clock, UnpinnedFollowsTheSystemClock) {
  Clock::unpin();
  auto system = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  EXPECT_LT(std::llabs(Clock::nowNanoseconds() - system), 1'000'000'000LL);
  Clock::advance(100.0);  // no effect while unpinned
  EXPECT_LT(std::llabs(Clock::nowNanoseconds() - system), 1'000'000'000LL);
}

TEST(Clock, PinnedMovesOnlyWithGameTimeAndDoesNotDrift) {
  const long long start = 1'700'000'000'000'000'000LL;
  Clock::pin(start);
  EXPECT_TRUE(Clock::isPinned());
  EXPECT_EQ(Clock::nowNanoseconds(), start);
  EXPECT_EQ(Clock::nowNanoseconds(), start);

  // 6000 steps of 1/60 s make exactly 100 s. Cutting each step to whole nanoseconds would lose
  // about 0.67 ns a time, some 4000 ns in all, and fail the exact comparison.
  for (int i = 0; i < 60 * 100; ++i) Clock::advance(1.0 / 60.0);
  EXPECT_EQ(Clock::nowNanoseconds(), start + 100'000'000'000LL);

  // Broken frame times leave it where it is.
  for (double dt : {-1.0, 0.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    Clock::advance(dt);
  }
  EXPECT_EQ(Clock::nowNanoseconds(), start + 100'000'000'000LL);

  Clock::pin(5);
  EXPECT_EQ(Clock::nowNanoseconds(), 5);
  Clock::unpin();
  EXPECT_FALSE(Clock::isPinned());
  EXPECT_GT(Clock::nowNanoseconds(), start);
}

}  // namespace
