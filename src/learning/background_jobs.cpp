/*
 * Runs each job on a new std::thread and posts `done` to the owner's thread as a queued call,
 * which is dropped when the owner is gone.
 */
#include "learning/background_jobs.h"

#include <QMetaObject>
#include <QPointer>

namespace zintra::learning {

BackgroundJobs::~BackgroundJobs() {
  // Destruction waits for a running job to end.
  if (worker_.joinable()) worker_.join();
}

void BackgroundJobs::Run(std::function<void()> work, std::function<void()> done) {
  if (worker_.joinable()) worker_.join();  // already ended: the last job's `done` started this one
  QPointer<QObject> owner(owner_);
  worker_ = std::thread([owner, work = std::move(work), done = std::move(done)]() mutable {
    work();
    // The owner is checked here, before posting, and again when the queued call runs.
    if (!owner) return;
    QMetaObject::invokeMethod(owner.data(), [owner, done = std::move(done)] {
      if (owner) done();
    }, Qt::QueuedConnection);
  });
}

}  // namespace zintra::learning
