#pragma once
// What a feature declares when it joins the program: its panes, commands with their update
// rules, tasks, timers on the frame, start-up steps and the page requests it answers. The frame
// implements it; each feature folder has one registration function that receives it together
// with the shared services, and the composition file lists those functions in start-up order.
//
// Every id has one owner. A pane, a command (per routing layer), a frame timer, a task state or
// a page-request prefix declared twice is refused and named in conflicts(); the frame does not
// start while there is one.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/command_router.h"

class QWidget;

namespace zintra {

struct TaskJobs {
  std::function<void()> worker;    // runs on the worker thread
  std::function<void()> finisher;  // runs on the frame's task timer once the worker is done
};

// Makes a pane's dialog; the frame docks it.
using PaneFactory = std::function<QWidget*(QWidget* parent)>;
// The distinct characters of a text, as the views built from the character list see them.
using CharacterExtractor = std::function<std::vector<std::string>(const std::string&)>;

class FeatureHost {
 public:
  virtual ~FeatureHost() = default;

  // The owner named in conflicts until the next call.
  virtual void BeginFeature(const std::string& name) = 0;

  virtual void AddPane(int paneId, PaneFactory make) = 0;
  // The frame's central view (the reading view); one feature provides it.
  virtual void SetCentralView(PaneFactory make) = 0;

  virtual void AddCommand(int id, CommandRouter::Handler handler, CommandRouter::UpdateRule rule = {},
                          CommandLayer layer = CommandLayer::Frame) = 0;
  void AddCommand(int id, std::function<void()> handler, CommandRouter::UpdateRule rule = {},
                  CommandLayer layer = CommandLayer::Frame) {
    AddCommand(id, CommandRouter::Handler([h = std::move(handler)](const CommandEvent&) {
                 if (h) h();
               }),
               std::move(rule), layer);
  }
  // A command that starts work: while a task runs it posts "有任务在进行中" and does nothing else.
  virtual void AddGuardedCommand(int id, std::function<void()> handler, CommandRouter::UpdateRule rule = {},
                                 CommandLayer layer = CommandLayer::Frame) = 0;

  // The worker and finisher of a task state (FrameControl::StartTask runs them).
  virtual void AddTask(int state, TaskJobs jobs) = 0;
  // A timer on the frame's own set, for work that outlives any pane (the document chain).
  // A pane's own steps run on the pane's own timers instead.
  virtual void AddTimer(int id, std::function<void()> job) = 0;
  // Work inside start-up step two, by step number 1 to 16, in registration order within a step.
  // Step 0 is the wait before it: work that the window, already shown, need not wait for.
  virtual void AddStartupStep(int step, std::function<void()> job) = 0;
  // A page request that a dialog leaves in the pending-command slot, by its prefix.
  virtual void AddPageRequest(const std::string& prefix, std::function<void(const std::string&)> run) = 0;

  // Reset of the views built from the character list when it changes at a category change.
  virtual void AddViewsResetHook(std::function<void()> hook) = 0;
  // Further work at every accepted category change.
  virtual void AddCategoryChangeHook(std::function<void()> hook) = 0;
  // The status-bar volume (0 to 200), for the players and the voice.
  virtual void AddVolumeHook(std::function<void(int)> hook) = 0;
  // Moves of the status-bar slider alone, after the volume hooks (the voice follows only these).
  virtual void AddSliderHook(std::function<void(int)> hook) = 0;
  // How the character list is taken from the current text; the frame's default until then.
  virtual void SetCharacterExtractor(CharacterExtractor extractor) = 0;

  // Keeps a feature's state (its command handlers, its rules) for the host's life.
  virtual void Keep(std::shared_ptr<void> state) = 0;
  template <class T, class... Args>
  T& Own(Args&&... args) {
    auto state = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *state;
    Keep(std::move(state));
    return ref;
  }

  virtual const std::vector<std::string>& conflicts() const = 0;
};

// Who owns which id: the book-keeping behind FeatureHost's refusals, apart from any frame.
class IdOwners {
 public:
  // Records `owner` for `key` of `kind` ("命令", "窗格", ...); false, with a conflict naming both
  // owners, when another owner (or the same one) has it already.
  bool Claim(const std::string& kind, const std::string& key, const std::string& owner);
  const std::vector<std::string>& conflicts() const { return conflicts_; }

 private:
  std::map<std::pair<std::string, std::string>, std::string> owners_;
  std::vector<std::string> conflicts_;
};

}  // namespace zintra
