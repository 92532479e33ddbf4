/*
 * Wraps a TimerSet for one widget. On the real clock, a single-shot precise QTimer is rearmed to
 * the earliest due time after each run and whenever the set changes. After UseClock, the set is
 * rebuilt without that hook, so only the test's own calls run timers.
 */
#include "kernel/window_timers.h"

#include <QObject>
#include <algorithm>

namespace zintra {

WindowTimers::WindowTimers(std::function<void(int)> onTimer) : onTimer_(std::move(onTimer)) {
  elapsed_.start();
  tick_.setSingleShot(true);
  tick_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick_, &QTimer::timeout, [this] {
    timers_->RunDue();
    Rearm();
  });
  Build(realClock_, true);
}

WindowTimers::~WindowTimers() {
  if (timers_) timers_->SetOnChange({});
}

void WindowTimers::UseClock(const Clock& clock) {
  tick_.stop();
  // Build makes a new set, so timers started before the switch are dropped.
  Build(clock, false);
}

void WindowTimers::Build(const Clock& clock, bool driven) {
  if (timers_) timers_->SetOnChange({});
  clock_ = &clock;
  timers_ = std::make_unique<TimerSet>(clock, [this](int id) { onTimer_(id); });
  if (driven) timers_->SetOnChange([this] { Rearm(); });
}

void WindowTimers::Rearm() {
  const auto due = timers_->NextDue();
  if (!due) {
    tick_.stop();
    return;
  }
  // A due time already past waits 0 ms, and a far one is capped at 2^30 ms; for example, due at
  // 1500 with the clock at 1200 waits 300 ms.
  tick_.start(int(std::clamp<std::int64_t>(*due - clock_->NowMs(), 0, 1 << 30)));
}

}  // namespace zintra
