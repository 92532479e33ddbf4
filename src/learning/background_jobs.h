#pragma once
// Store work of the learning panes away from the user-interface thread: one job at a time on a
// thread of its own, its end handed back to the pane's thread through the event loop. The
// controllers take the runner; the panes own the thread.
#include <QObject>
#include <functional>
#include <thread>

namespace zintra::learning {

// Runs `work` away from the user-interface thread, then `done` back on it; the controllers
// start a job only after the last one ended.
using BackgroundRunner = std::function<void(std::function<void()> work, std::function<void()> done)>;

class BackgroundJobs {
 public:
  // `owner` is the pane: `done` is dropped when the pane is gone by then.
  explicit BackgroundJobs(QObject* owner) : owner_(owner) {}
  ~BackgroundJobs();
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;

  void Run(std::function<void()> work, std::function<void()> done);
  BackgroundRunner Runner() {
    return [this](std::function<void()> work, std::function<void()> done) { Run(std::move(work), std::move(done)); };
  }

 private:
  QObject* owner_;
  std::thread worker_;
};

}  // namespace zintra::learning
