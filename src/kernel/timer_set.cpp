/*
 * Keeps each timer's period, repeat flag and next due time. RunDue reads the clock once, then
 * repeatedly picks the earliest due timer, reschedules or removes it, and dispatches it until
 * nothing is due at that reading.
 */
#include "kernel/timer_set.h"

#include <algorithm>
#include <limits>

namespace zintra {

void TimerSet::Start(int id, int periodMs, bool repeating) {
  // Periods of zero or less become 1 ms, so a started timer is never due before the next
  // millisecond.
  periodMs = std::max(periodMs, 1);
  timers_[id] = Timer{periodMs, repeating, clock_.NowMs() + periodMs};
  if (onChange_) onChange_();
}

void TimerSet::Stop(int id) {
  if (timers_.erase(id) && onChange_) onChange_();
}

std::optional<int> TimerSet::PeriodOf(int id) const {
  auto it = timers_.find(id);
  if (it == timers_.end()) return std::nullopt;
  return it->second.period;
}

void TimerSet::RunDue() {
  if (running_) return;  // a handler that spins an event loop must not re-enter
  running_ = true;
  const std::int64_t now = clock_.NowMs();
  for (;;) {
    int nextId = 0;
    std::int64_t nextDue = std::numeric_limits<std::int64_t>::max();
    for (const auto& [id, t] : timers_)
      if (t.due <= now && t.due < nextDue) {
        nextDue = t.due;
        nextId = id;
      }
    if (nextDue == std::numeric_limits<std::int64_t>::max()) break;
    Timer& t = timers_[nextId];
    if (t.repeating)
      t.due = std::max(t.due + t.period, now + 1);
    else
      timers_.erase(nextId);
    // The handler may start or stop timers; the next pass rescans the map, and timers started now
    // fall due after now.
    dispatch_(nextId);
  }
  running_ = false;
  if (onChange_) onChange_();
}

std::optional<std::int64_t> TimerSet::NextDue() const {
  std::optional<std::int64_t> best;
  for (const auto& [id, t] : timers_)
    if (!best || t.due < *best) best = t.due;
  return best;
}

void AdvanceTo(ManualClock& clock, TimerSet& timers, std::int64_t untilMs) {
  while (clock.NowMs() < untilMs) {
    // One-millisecond steps dispatch each tick at its own time instead of collapsing a large jump
    // into one tick per timer.
    clock.Set(clock.NowMs() + 1);
    timers.RunDue();
  }
}

}  // namespace zintra
