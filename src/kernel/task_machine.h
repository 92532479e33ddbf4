#pragma once
// The state that the user-interface thread and the one worker thread share: the idle flag, the
// task state, the notice slots, the position slot and the pending frame command. Posting is
// cheap and safe from the worker; the frame's timers take what was posted on the UI thread.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace zintra {

struct Notice {
  int kind = 3;
  std::string text;
  int seconds = 0;
};

class TaskMachine {
 public:
  TaskMachine() = default;
  ~TaskMachine();
  TaskMachine(const TaskMachine&) = delete;
  TaskMachine& operator=(const TaskMachine&) = delete;

  // Notices. The latest post replaces one not yet shown.
  void PostNotice(int kind, const std::string& text, int seconds);
  void PostCaptionNotice(const std::string& text, int seconds);
  // Drops the next PostNotice (once).
  void SuppressNextNotice();
  // Withdraws a suppression that nothing used, so it cannot swallow a later, unrelated notice.
  void ClearSuppressNextNotice();
  void PostPosition(const std::string& text);
  std::optional<Notice> TakeNotice();
  std::optional<Notice> TakeCaptionNotice();
  std::optional<std::string> TakePosition();

  // Requests to the frame from other windows; the frame's poll takes them.
  void SetPendingFrameCommand(const std::string& command);
  std::string TakePendingFrameCommand();
  std::string PeekPendingFrameCommand() const;

  // The idle flag: 1 while no long task runs.
  bool IsIdle() const { return idle_.load(std::memory_order_acquire) == 1; }
  // The busy guard: true (after posting "有任务在进行中") when a task runs.
  bool RefuseWhenBusy();

  int taskState() const { return taskState_.load(); }
  void setTaskState(int s) { taskState_.store(s); }
  int contentMode = 0;

  // Runs `job` on the single worker thread: the idle flag is 0 from now until the job returns.
  // Returns false (and runs nothing) while an earlier worker still runs.
  bool StartWorker(std::function<void()> job);
  // Waits for the worker thread to end (shutdown and tests).
  void JoinWorker();
  // How many workers were started (for the frame's diagnostics and tests).
  int workersStarted() const { return workersStarted_.load(); }

 private:
  mutable std::mutex mu_;
  std::optional<Notice> notice_, caption_;
  std::optional<std::string> position_;
  bool suppressNext_ = false;
  std::string pending_;

  std::atomic<int> idle_{1};
  std::atomic<int> taskState_{0};
  std::atomic<int> workersStarted_{0};
  std::thread worker_;
};

}  // namespace zintra
