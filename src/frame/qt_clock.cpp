#include "frame/qt_clock.h"

#include <algorithm>

namespace zintra {

QtTimerDriver::QtTimerDriver(const QtClock& clock, TimerSet& timers, QObject* parent)
    : QObject(parent), clock_(clock), timers_(timers) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { timers_.RunDue(); Rearm(); });
  timers_.SetOnChange([this] { Rearm(); });
}

void QtTimerDriver::Rearm() {
  const auto due = timers_.NextDue();
  if (!due) {
    timer_.stop();
    return;
  }
  timer_.start(int(std::clamp<std::int64_t>(*due - clock_.NowMs(), 0, 1 << 30)));
}

}  // namespace zintra
