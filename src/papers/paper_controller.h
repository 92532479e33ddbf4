#pragma once
// The test pane's behaviour without widgets: the kind switches and "批量", "生成" on the worker
// with progress and cancel, the presentation of the finished paper, answering by clicking an
// option, "交卷" with its score and study-log row, "重做", and the lookup menu of a right click.
// The pane implements PaperView and forwards its events here.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kernel/feature_host.h"
#include "kernel/services.h"
#include "kernel/timer_set.h"
#include "papers/paper_pages.h"
#include "papers/paper_session.h"
#include "papers/paper_sources.h"

namespace zintra::papers {

// What the controller asks of the pane's widgets. Questions are the paper's 1-based numbers.
class PaperView {
 public:
  virtual ~PaperView() = default;
  // One tree item "第%d题" per question, all with image 0.
  virtual void SetQuestions(int count) = 0;
  // Image 0 not answered, 1 answered, 2 right, 3 wrong. An item taken away by "重做" stays away.
  virtual void SetImage(int question, int image) = 0;
  virtual void RemoveQuestion(int question) = 0;
  // Selects the item and gives it the drop highlight.
  virtual void SelectQuestion(int question) = 0;
  // The selected item's question, 0 for none.
  virtual int SelectedQuestion() const = 0;
  virtual void Navigate(const std::string& path) = 0;
  virtual void SwapPicture(const std::string& id, const std::string& path) = 0;
  virtual bool Confirm(const std::string& question) = 0;
  // The width of the page browser, which the pictures are sized for.
  virtual int BrowserWidth() const = 0;
  virtual std::string SelectedText() const = 0;
  // The lookup menu at the cursor: 1 "查字典", 2 "朗读", 0 nothing chosen.
  virtual int AskLookupMenu() = 0;
};

enum PaperTimer : int { kTimerShowQuestion = 110, kTimerCopySelection = 210 };
inline constexpr int kTaskStatePaper = 20;

class PaperController {
 public:
  // Declares the commands and the generation task; `timers` are the pane's own.
  PaperController(FeatureHost& host, const Services& services, PaperView& view, TimerSet& timers);
  ~PaperController();
  PaperController(const PaperController&) = delete;
  PaperController& operator=(const PaperController&) = delete;

  void OnTimer(int id);

  // Commands.
  void Start();
  void Cancel() { cancel_ = true; }
  void HandIn();
  void Redo();

  // Events of the pane.
  void TreeClicked() { timers_.Start(kTimerShowQuestion, 200, false); }
  void RightPressed() { timers_.Start(kTimerCopySelection, 200, false); }
  void AnswerClicked(const std::string& option);
  void DocumentComplete();

  PaperSession& session() { return session_; }
  // The questions that could not be made well in the last generation.
  int leftOut() const { return leftOut_; }

  // Seconds for the random draws and the test key (the wall clock unless replaced).
  std::function<std::int64_t()> nowSeconds;
  // The reference lists (read from the program's data on first use unless set).
  std::function<const PaperSources&()> sources;

 private:
  void Generate();
  void Present();
  void ShowQuestion(int question, bool speak);
  void ShowSelected();
  void OfferLookup();
  std::string PagePath(int question, bool answer) const;

  const Services& services_;
  PaperView& view_;
  TimerSet& timers_;
  PaperSession session_;
  PaperPages pages_;
  std::unique_ptr<PaperSources> loaded_;
  std::atomic<bool> cancel_{false};
  // Written by the worker, read by the presentation once the worker is done.
  int generated_ = 0, leftOut_ = 0;
  int browserWidth_ = 800;
  std::vector<std::string> characters_;
  GenerationSettings settings_;
};

}  // namespace zintra::papers
