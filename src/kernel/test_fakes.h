#pragma once
// Fakes of the host and the services for the features' tests: what a feature declared is kept
// to be run by hand, and what it asked of the services is recorded.
#include <map>
#include <string>
#include <vector>

#include "kernel/feature_host.h"
#include "kernel/services.h"

namespace zintra::testing {

// A host without a frame: commands go to a plain router, the rest is kept for the test.
class RouterHost : public FeatureHost {
 public:
  CommandRouter router;
  TaskMachine* guard = nullptr;  // the busy guard of guarded commands, when set
  std::map<int, PaneFactory> panes;
  PaneFactory central;
  std::map<int, TaskJobs> tasks;
  std::map<int, std::function<void()>> timers;
  std::map<int, std::vector<std::function<void()>>> startupSteps;
  std::map<std::string, std::function<void(const std::string&)>> pageRequests;
  std::vector<std::function<void()>> viewsResetHooks, categoryHooks;
  std::vector<std::function<void(int)>> volumeHooks, sliderHooks;
  CharacterExtractor extractor;

  void BeginFeature(const std::string& name) override { owner_ = name; }
  void AddPane(int paneId, PaneFactory make) override;
  void SetCentralView(PaneFactory make) override { central = std::move(make); }
  void AddCommand(int id, CommandRouter::Handler handler, CommandRouter::UpdateRule rule = {},
                  CommandLayer layer = CommandLayer::Frame) override;
  using FeatureHost::AddCommand;
  void AddGuardedCommand(int id, std::function<void()> handler, CommandRouter::UpdateRule rule = {},
                         CommandLayer layer = CommandLayer::Frame) override;
  void AddTask(int state, TaskJobs jobs) override { tasks[state] = std::move(jobs); }
  void AddTimer(int id, std::function<void()> job) override { timers[id] = std::move(job); }
  void AddStartupStep(int step, std::function<void()> job) override { startupSteps[step].push_back(std::move(job)); }
  void AddPageRequest(const std::string& prefix, std::function<void(const std::string&)> run) override {
    pageRequests[prefix] = std::move(run);
  }
  void AddViewsResetHook(std::function<void()> hook) override { viewsResetHooks.push_back(std::move(hook)); }
  void AddCategoryChangeHook(std::function<void()> hook) override { categoryHooks.push_back(std::move(hook)); }
  void AddVolumeHook(std::function<void(int)> hook) override { volumeHooks.push_back(std::move(hook)); }
  void AddSliderHook(std::function<void(int)> hook) override { sliderHooks.push_back(std::move(hook)); }
  void SetCharacterExtractor(CharacterExtractor e) override { extractor = std::move(e); }
  const std::vector<std::string>& conflicts() const override { return owners_.conflicts(); }
  void Keep(std::shared_ptr<void> state) override { kept.push_back(std::move(state)); }
  std::vector<std::shared_ptr<void>> kept;

  // Runs the start-up steps in order, as the frame's step two does.
  void RunStartupSteps();

 private:
  IdOwners owners_;
  std::string owner_ = "test";
};

class FakeSpeech : public SpeechService {
 public:
  std::vector<std::string> texts, prompts;
  bool speaking = false, available = true;
  void SpeakText(const std::string& t) override { texts.push_back(t); }
  void SpeakPrompt(const std::string& t) override { prompts.push_back(t); }
  bool IsSpeaking() const override { return speaking; }
  bool Available() const override { return available; }
};

class FakeDictionary : public DictionaryService {
 public:
  std::vector<std::string> looked;
  void LookUpChinese(const std::string& word) override { looked.push_back(word); }
};

class FakeAudio : public AudioService {
 public:
  std::vector<std::string> played;
  bool Play(const std::string& path) override {
    played.push_back(path);
    return true;
  }
  bool IsPlaying() const override { return false; }
};

class FakeFrameControl : public FrameControl {
 public:
  std::vector<int> executed;
  std::vector<std::pair<int, int>> tasksStarted;
  std::map<int, std::function<void()>> idleWaits;
  std::map<int, int> timers;  // running frame timers and their periods
  int pane = 0, focused = 0, volume = -1;
  CommandRouter* router = nullptr;  // Execute runs through it when set

  bool Execute(int id, const CommandEvent& e = {}) override {
    executed.push_back(id);
    return router && router->Execute(id, e);
  }
  bool StartTask(int state, int periodMs) override {
    tasksStarted.emplace_back(state, periodMs);
    return true;
  }
  void StartIdleWait(int timerId, int, std::function<void()> job) override { idleWaits[timerId] = std::move(job); }
  void StartTimer(int id, int periodMs, bool) override { timers[id] = periodMs; }
  void StopTimer(int id) override { timers.erase(id); }
  int activePane() const override { return pane; }
  void ShowActivePane(int p) override { pane = p; }
  void FocusActivePane() override { ++focused; }
  void ShowPane(int id) override { shownPane = id; }
  int shownPane = 0;
  void SetVolume(int v) override { volume = v; }
  void SetComboText(int id, const std::string& text) override { combos[id] = text; }
  std::map<int, std::string> combos;
  void SelectCategory(const std::string& c) override { category = c; }
  std::string category;  // the category last brought to the front
};

// The fake services, handed out over a real application object and either the fakes' own task
// machine and frame or a real frame's.
struct FakeServices {
  FakeSpeech speech;
  FakeDictionary dictionary;
  FakeAudio audio;
  SharedLexicon lexicon;
  TaskMachine tasks;
  FakeFrameControl frame;

  Services Over(CZintraApp& app) { return {app, tasks, frame, speech, dictionary, audio, lexicon}; }
  Services Over(CZintraApp& app, TaskMachine& realTasks, FrameControl& realFrame) {
    return {app, realTasks, realFrame, speech, dictionary, audio, lexicon};
  }
};

}  // namespace zintra::testing
