#pragma once
// A window's timers keyed by id, all dispatching to one OnTimer(id). Time comes from a clock
// that the window's event loop drives (a real one) or that tests advance by hand.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace zintra {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowMs() const = 0;
};

class ManualClock : public Clock {
 public:
  std::int64_t NowMs() const override { return now_; }
  void Set(std::int64_t ms) { now_ = ms; }

 private:
  std::int64_t now_ = 0;
};

class TimerSet {
 public:
  using Dispatch = std::function<void(int id)>;

  TimerSet(const Clock& clock, Dispatch dispatch) : clock_(clock), dispatch_(std::move(dispatch)) {}

  // Starts (or restarts) timer `id`; its first tick comes `periodMs` from now. A one-shot timer
  // stops itself before its tick is dispatched.
  void Start(int id, int periodMs, bool repeating = true);
  void Stop(int id);
  bool IsRunning(int id) const { return timers_.count(id) != 0; }
  std::optional<int> PeriodOf(int id) const;

  // Dispatches every tick that is due at the clock's time, earliest first (ties by id). A
  // repeating timer late by several periods ticks once, as window timers do.
  void RunDue();
  // The time of the next tick, if any timer runs.
  std::optional<std::int64_t> NextDue() const;

  // Called whenever the next due time may have changed, so a real event loop can re-arm.
  void SetOnChange(std::function<void()> f) { onChange_ = std::move(f); }

 private:
  struct Timer {
    int period;
    bool repeating;
    std::int64_t due;
  };
  const Clock& clock_;
  Dispatch dispatch_;
  std::map<int, Timer> timers_;
  std::function<void()> onChange_;
  bool running_ = false;
};

// Test helper: advances a manual clock millisecond by millisecond up to `untilMs`, running the
// ticks that fall due on the way.
void AdvanceTo(ManualClock& clock, TimerSet& timers, std::int64_t untilMs);

}  // namespace zintra
