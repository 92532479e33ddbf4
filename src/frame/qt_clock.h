#pragma once
// The real clock and event-loop driver of a timer set: one single-shot Qt timer armed for the
// next due tick.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "kernel/timer_set.h"

namespace zintra {

class QtClock : public Clock {
 public:
  QtClock() { elapsed_.start(); }
  std::int64_t NowMs() const override { return elapsed_.elapsed(); }

 private:
  QElapsedTimer elapsed_;
};

class QtTimerDriver : public QObject {
 public:
  QtTimerDriver(const QtClock& clock, TimerSet& timers, QObject* parent = nullptr);
  ~QtTimerDriver() override { timers_.SetOnChange({}); }
  void Rearm();

 private:
  const QtClock& clock_;
  TimerSet& timers_;
  QTimer timer_;
};

}  // namespace zintra
