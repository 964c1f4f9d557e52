/*
 * Exercises a timer bar on its own, with no level around it, so time passes when a case calls
 * update rather than by frames. The fixture makes a new bar for each case. The first cases shorten
 * the per-move time by steps of fifty swaps; the others let time run out, once with a refill and
 * once in the whole-game mode without one.
 */
#include "level/timer_bar.h"

#include "level_fixture.h"

namespace {

class TimerBarTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    bar = TimerBar::create();
    ASSERT_NE(bar.get(), nullptr);
  }
  void TearDown() override {
    // Let go here, because a member would otherwise outlive the base fixture's TearDown.
    bar = nullptr;
    LevelFixture::TearDown();
  }
  engine::RefPtr<TimerBar> bar;
};

TEST_F(TimerBarTest, TimePerMoveHalvesEvery50SwapsDownToItsFloor) {
  struct Case {
    float start;
    int swaps;
    float expected;
  };
  // 2 to the power 1,550 / 50 = 31 still fits; from swap 1,600 on it would not, and a huge count
  // must not divide by zero either.
  for (Case c :
       {Case{32, 0, 32}, Case{32, 49, 32}, Case{32, 50, 16}, Case{32, 250, 1}, Case{32, 300, 0.5f},
        Case{32, 1600, 0.5f}, Case{32, 2'000'000'000, 0.5f}, Case{40, 50, 20}, Case{40, 99, 20}}) {
    bar->set_allowed_time(c.start);
    bar->reduce_timer_time(c.swaps / 50);
    EXPECT_FLOAT_EQ(bar->get_allowed_time(), c.expected) << c.start << " s, " << c.swaps;
  }
}

TEST_F(TimerBarTest, PressureAchievementsAtOneSecondAndAtTheFloor) {
  bar->set_allowed_time(32);
  bar->reduce_timer_time(4);  // 2 s
  EXPECT_FALSE(unlocked("Pressure"));
  // Each step counts from the 32 set above, not from the last result: 32 / 2^5 is 1, while 2 / 2^5
  // would already lie under the floor.
  bar->reduce_timer_time(5);  // 1 s
  EXPECT_TRUE(unlocked("Pressure"));
  EXPECT_FALSE(unlocked("Pressure2"));
  bar->reduce_timer_time(6);  // 0.5 s
  EXPECT_TRUE(unlocked("Pressure2"));
}

TEST_F(TimerBarTest, RunningOutRefillsPerMoveAndCallsBackOnceWithoutCarryingTheOvershoot) {
  int calls = 0;
  bar->set_function([&] { ++calls; });
  bar->set_allowed_time(1.0f);
  bar->update(0.75f);
  EXPECT_FLOAT_EQ(bar->get_current_time(), 0.25f);
  EXPECT_EQ(calls, 0);
  // 0.25 s less 0.5 s overshoots by 0.25; the refill is still 1.0, not 0.75.
  bar->update(0.5f);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(bar->get_current_time(), 1.0f);
}

TEST_F(TimerBarTest, WholeGameBarIsNeverRefilledOrShortenedAndNeverReportsNegativeTime) {
  bar->set_bar_mode(TimerBar::WHOLE_GAME);
  bar->set_allowed_time(100);
  bar->update(30);
  bar->reset();
  bar->reduce_timer_time(3);
  EXPECT_FLOAT_EQ(bar->get_current_time(), 70);
  EXPECT_FLOAT_EQ(bar->get_allowed_time(), 100);
  int calls = 0;
  bar->set_function([&] { ++calls; });
  bar->update(80);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(bar->get_current_time(), 0);
}

}  // namespace
