#pragma once
// A widget's own timer set (ids of the window, one OnTimer), driven by the event loop, or by a
// manual clock that a test advances. Every pane owns one, so its timer ids are its own.
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "kernel/timer_set.h"

namespace zintra {

class WindowTimers {
 public:
  explicit WindowTimers(std::function<void(int)> onTimer);
  ~WindowTimers();
  WindowTimers(const WindowTimers&) = delete;
  WindowTimers& operator=(const WindowTimers&) = delete;

  void Start(int id, int periodMs, bool repeating = true) { timers_->Start(id, periodMs, repeating); }
  void Stop(int id) { timers_->Stop(id); }
  bool IsRunning(int id) const { return timers_->IsRunning(id); }
  std::optional<int> PeriodOf(int id) const { return timers_->PeriodOf(id); }
  TimerSet& set() { return *timers_; }

  // Tests: time comes from `clock` and nothing fires until the test advances it.
  void UseClock(const Clock& clock);

 private:
  class RealClock : public Clock {
   public:
    explicit RealClock(const QElapsedTimer& e) : e_(e) {}
    std::int64_t NowMs() const override { return e_.elapsed(); }

   private:
    const QElapsedTimer& e_;
  };

  void Build(const Clock& clock, bool driven);
  void Rearm();

  std::function<void(int)> onTimer_;
  QElapsedTimer elapsed_;
  RealClock realClock_{elapsed_};
  const Clock* clock_ = nullptr;
  std::unique_ptr<TimerSet> timers_;
  QTimer tick_;
};

}  // namespace zintra
