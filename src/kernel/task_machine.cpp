/*
 * Guards the notice, caption, position and pending-command slots with one mutex, and each Take
 * method returns a slot's content and empties it. The idle flag and counters are atomics shared
 * with the single worker thread. StartWorker allows one running job at a time, RefuseWhenBusy
 * reports a running one, and the destructor joins the worker before the object goes.
 */
#include "kernel/task_machine.h"

namespace zintra {

// Destroying a joinable std::thread calls std::terminate, so the worker is joined first.
TaskMachine::~TaskMachine() { JoinWorker(); }

void TaskMachine::PostNotice(int kind, const std::string& text, int seconds) {
  std::lock_guard lock(mu_);
  // The suppression is used up by the next PostNotice of any kind; caption notices neither use nor
  // clear it.
  if (suppressNext_) {
    suppressNext_ = false;
    return;
  }
  notice_ = Notice{kind, text, seconds};
}

void TaskMachine::PostCaptionNotice(const std::string& text, int seconds) {
  std::lock_guard lock(mu_);
  caption_ = Notice{3, text, seconds};
}

void TaskMachine::SuppressNextNotice() {
  std::lock_guard lock(mu_);
  suppressNext_ = true;
}

void TaskMachine::ClearSuppressNextNotice() {
  std::lock_guard lock(mu_);
  suppressNext_ = false;
}

void TaskMachine::PostPosition(const std::string& text) {
  std::lock_guard lock(mu_);
  position_ = text;
}

std::optional<Notice> TaskMachine::TakeNotice() {
  std::lock_guard lock(mu_);
  auto n = std::move(notice_);
  // A moved-from optional still holds a value, so the slot is reset to make the next Take return
  // nothing.
  notice_.reset();
  return n;
}

std::optional<Notice> TaskMachine::TakeCaptionNotice() {
  std::lock_guard lock(mu_);
  auto n = std::move(caption_);
  caption_.reset();
  return n;
}

std::optional<std::string> TaskMachine::TakePosition() {
  std::lock_guard lock(mu_);
  auto p = std::move(position_);
  position_.reset();
  return p;
}

void TaskMachine::SetPendingFrameCommand(const std::string& command) {
  std::lock_guard lock(mu_);
  pending_ = command;
}

std::string TaskMachine::TakePendingFrameCommand() {
  std::lock_guard lock(mu_);
  std::string c;
  // Swapping with an empty string hands the command out once; an empty result means nothing was
  // pending.
  c.swap(pending_);
  return c;
}

std::string TaskMachine::PeekPendingFrameCommand() const {
  std::lock_guard lock(mu_);
  return pending_;
}

bool TaskMachine::RefuseWhenBusy() {
  if (IsIdle()) return false;
  // Goes through PostNotice, so a pending suppression swallows this busy notice as well.
  PostNotice(1, "有任务在进行中", 5);
  return true;
}

bool TaskMachine::StartWorker(std::function<void()> job) {
  if (worker_.joinable()) {
    // A worker whose flag is 1 has returned from its job, so the join only waits for the thread to
    // exit.
    if (!IsIdle()) return false;
    worker_.join();  // it has set the flag and is leaving
  }
  // Cleared before the thread exists, so IsIdle is already false when StartWorker returns.
  idle_.store(0, std::memory_order_release);
  ++workersStarted_;
  worker_ = std::thread([this, job = std::move(job)] {
    idle_.store(0, std::memory_order_release);
    if (job) job();
    // Set only after the job returns, including a job that was empty.
    idle_.store(1, std::memory_order_release);
  });
  return true;
}

void TaskMachine::JoinWorker() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace zintra
