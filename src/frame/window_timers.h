#pragma once
// A widget's own timer set (ids of the window, one OnTimer), driven by the event loop, or by a
// manual clock that a test advances. Header-only so that feature libraries below the frame
// library can use it.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "frame/timer_set.h"

namespace zintra {

class WindowTimers {
 public:
  explicit WindowTimers(std::function<void(int)> onTimer) : onTimer_(std::move(onTimer)) {
    elapsed_.start();
    tick_.setSingleShot(true);
    tick_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick_, &QTimer::timeout, [this] {
      timers_->RunDue();
      Rearm();
    });
    Build(realClock_, true);
  }
  ~WindowTimers() {
    if (timers_) timers_->SetOnChange({});
  }
  WindowTimers(const WindowTimers&) = delete;
  WindowTimers& operator=(const WindowTimers&) = delete;

  void Start(int id, int periodMs, bool repeating = true) { timers_->Start(id, periodMs, repeating); }
  void Stop(int id) { timers_->Stop(id); }
  bool IsRunning(int id) const { return timers_->IsRunning(id); }
  std::optional<int> PeriodOf(int id) const { return timers_->PeriodOf(id); }
  TimerSet& set() { return *timers_; }

  // Tests: time comes from `clock` and nothing fires until the test advances it.
  void UseClock(const Clock& clock) {
    tick_.stop();
    Build(clock, false);
  }

 private:
  class RealClock : public Clock {
   public:
    explicit RealClock(const QElapsedTimer& e) : e_(e) {}
    std::int64_t NowMs() const override { return e_.elapsed(); }

   private:
    const QElapsedTimer& e_;
  };

  void Build(const Clock& clock, bool driven) {
    if (timers_) timers_->SetOnChange({});
    clock_ = &clock;
    timers_ = std::make_unique<TimerSet>(clock, [this](int id) { onTimer_(id); });
    if (driven) timers_->SetOnChange([this] { Rearm(); });
  }
  void Rearm() {
    const auto due = timers_->NextDue();
    if (!due) {
      tick_.stop();
      return;
    }
    tick_.start(int(std::clamp<std::int64_t>(*due - clock_->NowMs(), 0, 1 << 30)));
  }

  std::function<void(int)> onTimer_;
  QElapsedTimer elapsed_;
  RealClock realClock_{elapsed_};
  const Clock* clock_ = nullptr;
  std::unique_ptr<TimerSet> timers_;
  QTimer tick_;
};

}  // namespace zintra
