#pragma once
// The services every feature may use, built once by the composition file and handed to every
// registration. A feature's controller takes the ones it uses through its constructor, so a
// test builds it with fakes.
#include <functional>
#include <string>

#include "core/shared_lexicon.h"
#include "core/zintra_app.h"
#include "kernel/command_router.h"
#include "kernel/task_machine.h"

namespace zintra {

// The program's one voice.
class SpeechService {
 public:
  virtual ~SpeechService() = default;
  // Content: cuts off what is being spoken.
  virtual void SpeakText(const std::string& text) = 0;
  // A spoken hint, silent while the voice prompts are off.
  virtual void SpeakPrompt(const std::string& text) = 0;
  virtual bool IsSpeaking() const = 0;
  // Whether speech started and a Chinese voice was found.
  virtual bool Available() const = 0;
};

// The dictionary window.
class DictionaryService {
 public:
  virtual ~DictionaryService() = default;
  virtual void LookUpChinese(const std::string& word) = 0;
};

// The hidden audio player that plays sound files for the features.
class AudioService {
 public:
  virtual ~AudioService() = default;
  virtual bool Play(const std::string& path) = 0;
  virtual bool IsPlaying() const = 0;
};

// What a feature asks of the running frame.
class FrameControl {
 public:
  virtual ~FrameControl() = default;
  // Runs a command and lets the ribbon re-read the update rules.
  virtual bool Execute(int id, const CommandEvent& event = {}) = 0;
  // The common start of a declared task: task state, idle flag, worker, the task timer. False
  // when a worker still runs.
  virtual bool StartTask(int state, int periodMs) = 0;
  // Starts frame timer `timerId`, which waits until the worker is done and then runs `job` once.
  virtual void StartIdleWait(int timerId, int periodMs, std::function<void()> job) = 0;
  // Starts or stops a timer that the feature declared with FeatureHost::AddTimer.
  virtual void StartTimer(int id, int periodMs, bool repeating) = 0;
  virtual void StopTimer(int id) = 0;
  // The pane selected by number (ActivePane), shown alone and stretched.
  virtual int activePane() const = 0;
  virtual void ShowActivePane(int activePane) = 0;
  virtual void FocusActivePane() = 0;
  // Shows a pane that no number selects (the character cards) alone and stretched.
  virtual void ShowPane(int paneId) = 0;
  virtual void SetVolume(int volume) = 0;
  // The text shown in a ribbon combo box.
  virtual void SetComboText(int id, const std::string& text) = 0;
  // Brings a ribbon category to the front by its label ("学习"): where a command cannot start
  // without material, the learner lands where the material is chosen.
  virtual void SelectCategory(const std::string& category) = 0;
};

struct Services {
  CZintraApp& app;  // reference lists, paths, settings, the learner's records
  TaskMachine& tasks;  // notices, the busy guard, the worker
  FrameControl& frame;
  SpeechService& speech;
  DictionaryService& dictionary;
  AudioService& audio;
  SharedLexicon& lexicon;

  void PostNotice(int kind, const std::string& text, int seconds) const { tasks.PostNotice(kind, text, seconds); }
};

}  // namespace zintra
