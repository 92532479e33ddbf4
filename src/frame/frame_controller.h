#pragma once
// The main frame's rules without widgets: command routing, the task machine and its timers,
// the notices, the panes and the category changes, start-up step two and the frame commands.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/zintra_app.h"
#include "frame/command_router.h"
#include "frame/frame_view.h"
#include "frame/task_machine.h"
#include "frame/timer_set.h"

namespace zintra {

// Timer ids of the frame.
enum FrameTimer : int {
  kTimerPendingPoll = 666,
  kTimerStartupOne = 1001,
  kTimerStartupTwo = 1002,
  kTimerNotices = 1006,
  kTimerClearOverlay = 1007,
  kTimerHideCaption = 1008,
  kTimerFinishTask = 5100,
  kTimerPhraseList = 6100,
  kTimerGameHint = 6200,
};

class FrameController {
 public:
  FrameController(CZintraApp& app, const Clock& clock, FrameView& view);
  ~FrameController();
  FrameController(const FrameController&) = delete;
  FrameController& operator=(const FrameController&) = delete;

  // The running frame's controller (the most recently constructed one).
  static FrameController* Instance();

  CZintraApp& app() { return app_; }
  CommandRouter& router() { return router_; }
  TaskMachine& tasks() { return tasks_; }
  TimerSet& timers() { return timers_; }

  // Registers a command that starts work: while a task runs it posts "有任务在进行中" and does
  // nothing else.
  void RegisterGuarded(int id, std::function<void()> handler, CommandRouter::UpdateRule rule = {},
                       CommandLayer layer = CommandLayer::Frame);

  // Runs a command and lets the ribbon re-read the update rules.
  bool Execute(int id, const CommandEvent& event = {});

  // Start-up: the frame timers 666, 1001 and 1006.
  void StartFrameTimers();
  void OnTimer(int id);
  // Work of later features inside start-up step two (timer 1002), by step number 1 to 16.
  void AddStartupStep(int step, std::function<void()> job);
  // Called with the notice text when "软件启动完成。" is posted.
  std::function<void()> onStartupNotice;
  // Where the desktop launcher goes; empty skips it.
  std::string desktopFolder;
  std::string executableName = "zintra";

  // Notices and the position slot (also reachable from the worker thread through tasks()).
  void PostNotice(int kind, const std::string& text, int seconds) { tasks_.PostNotice(kind, text, seconds); }
  void PostCaptionNotice(const std::string& text, int seconds) { tasks_.PostCaptionNotice(text, seconds); }
  void SuppressNextNotice() { tasks_.SuppressNextNotice(); }
  void ClearSuppressNextNotice() { tasks_.ClearSuppressNextNotice(); }
  void PostPosition(const std::string& text) { tasks_.PostPosition(text); }

  // Panes.
  int activePane() const { return app_.activePane; }
  void SetActivePane(int pane) { app_.activePane = pane; }
  void ShowActivePane();
  void HideAllPanes();
  void StretchActivePane();
  void FocusActivePane();

  // Category changes.
  void OnCategoryChanged(const std::string& name);
  using CharacterExtractor = std::function<std::vector<std::string>(const std::string&)>;
  void SetCharacterExtractor(CharacterExtractor extractor) { extractor_ = std::move(extractor); }
  // Reset of the views built from the character list (word list, exercises, tests, games,
  // dictation); each feature adds its own.
  void AddViewsResetHook(std::function<void()> hook) { viewsResetHooks_.push_back(std::move(hook)); }
  // Further work at every accepted category change (the stroke pad hides itself, ...).
  void AddCategoryChangeHook(std::function<void()> hook) { categoryHooks_.push_back(std::move(hook)); }
  const std::vector<std::string>& viewsCharacters() const { return viewsCharacters_; }

  // Tasks.
  struct TaskJobs {
    std::function<void()> worker;    // runs on the worker thread
    std::function<void()> finisher;  // runs on timer 5100 once the worker is done
  };
  void RegisterTask(int state, TaskJobs jobs) { taskJobs_[state] = std::move(jobs); }
  // The common start: task state, idle flag 0, the worker, timer 5100 (re)started. False when
  // a worker still runs (callers test the busy guard first).
  bool StartTask(int state, int periodMs);
  // Pending frame commands, by the prefix the text starts with.
  void RegisterPendingCommand(const std::string& prefix, std::function<void(const std::string&)> run);
  static const std::vector<std::string>& PendingCommandPrefixes();
  int textExerciseRequests() const { return textExerciseRequests_; }
  // Timers 6100 and 6200: wait until the worker is done, then run `job` once.
  void StartIdleWait(int timerId, int periodMs, std::function<void()> job);
  // Timers owned by later stages (5200, 5300, 5400, ...).
  void RegisterTimer(int id, std::function<void()> job) { extraTimers_[id] = std::move(job); }

  // Volume: the slider and the players and speech that listen to it.
  void SetVolume(int volume);
  void AddVolumeHook(std::function<void(int)> hook) { volumeHooks_.push_back(std::move(hook)); }

  // Visual style and the ribbon panels.
  int visualStyle() const { return visualStyle_; }
  void SetVisualStyle(int styleId);
  std::function<void(int)> saveVisualStyle;
  std::string homePage;

 private:
  void RegisterFrameCommands();
  void OnStartupTwo();
  void PostStartupProblems();
  void OnNoticeTick();
  void OnPendingPoll();
  void OnFinishTask();

  CZintraApp& app_;
  FrameView& view_;
  CommandRouter router_;
  TaskMachine tasks_;
  TimerSet timers_;
  CharacterExtractor extractor_;
  std::vector<std::string> viewsCharacters_;
  std::vector<std::function<void()>> viewsResetHooks_, categoryHooks_;
  std::map<int, std::vector<std::function<void()>>> startupSteps_;
  std::map<int, TaskJobs> taskJobs_;
  std::map<std::string, std::function<void(const std::string&)>> pending_;
  std::map<int, std::function<void()>> idleWaits_, extraTimers_;
  std::vector<std::function<void(int)>> volumeHooks_;
  int textExerciseRequests_ = 0;
  int visualStyle_ = 216;
};

// Distinct Chinese characters of a text in order of first appearance; the frame's default until
// the catalogue supplies its extraction.
std::vector<std::string> DistinctHanCharacters(const std::string& text);

}  // namespace zintra
