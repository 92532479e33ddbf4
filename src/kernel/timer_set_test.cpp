/*
 * Checks TimerSet against a ManualClock that the tests move by hand: repeating and one-shot
 * timers, restarting a running one, a handler that stops and starts timers, and a repeating timer
 * that runs late.
 */
#include "kernel/timer_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace zintra {
namespace {

struct Fixture {
  ManualClock clock;
  std::vector<std::pair<long long, int>> ticks;
  // Each tick is recorded with the clock time it ran at, so the tests compare times and ids
  // together.
  TimerSet timers{clock, [this](int id) { ticks.push_back({clock.NowMs(), id}); }};
};

TEST(TimerSet, RepeatingOneShotAndRestart) {
  Fixture f;
  f.timers.Start(666, 300);
  f.timers.Start(1001, 300, false);
  f.timers.Start(1006, 100);
  AdvanceTo(f.clock, f.timers, 650);
  const std::vector<std::pair<long long, int>> expected = {{100, 1006}, {200, 1006}, {300, 666}, {300, 1001},
                                                           {300, 1006}, {400, 1006}, {500, 1006}, {600, 666},
                                                           {600, 1006}};
  EXPECT_EQ(f.ticks, expected);
  EXPECT_FALSE(f.timers.IsRunning(1001));
  // Restarting pushes the next tick a whole period away.
  f.ticks.clear();
  // Restarted at 650 with period 300, timer 666 is next due at 950 rather than at 900, where its
  // old schedule would put it.
  f.timers.Start(666, 300);
  AdvanceTo(f.clock, f.timers, 1000);
  std::vector<long long> polls;
  for (const auto& [at, id] : f.ticks)
    if (id == 666) polls.push_back(at);
  EXPECT_EQ(polls, std::vector<long long>{950});
}

TEST(TimerSet, HandlerMayStopAndStartTimers) {
  ManualClock clock;
  int fired = 0;
  TimerSet* self = nullptr;
  TimerSet timers(clock, [&](int id) {
    ++fired;
    if (id == 1) {
      self->Stop(1);
      // Timer 1 fires at 10 and stops itself, and the one-shot timer 2 then fires at 60, so the
      // handler runs twice.
      self->Start(2, 50, false);
    }
  });
  self = &timers;
  timers.Start(1, 10);
  AdvanceTo(clock, timers, 100);
  EXPECT_EQ(fired, 2);
  EXPECT_FALSE(timers.IsRunning(1));
  EXPECT_FALSE(timers.IsRunning(2));
}

TEST(TimerSet, LateRepeatingTimerTicksOnce) {
  Fixture f;
  f.timers.Start(5, 100);
  f.clock.Set(1000);
  f.timers.RunDue();
  EXPECT_EQ(f.ticks.size(), 1u);
  // Run at 1000, far past its period, the timer ticks once and is next due at 1001.
  EXPECT_EQ(f.timers.NextDue(), 1001);
}

}  // namespace
}  // namespace zintra
