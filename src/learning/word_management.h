#pragma once
// The learning pane's behaviour without widgets: the character list, showing a character (its
// information line, its stroke order played in rounds, its components painted in turn, its
// relation page and its words spoken), auto-play through the list, and the right-click lookup.
// The pane implements WordManagementView and forwards its events and timers here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kernel/feature_host.h"
#include "kernel/services.h"
#include "kernel/timer_set.h"
#include "learning/background_jobs.h"
#include "learning/relation_page.h"
#include "render/movie_control.h"
#include "render/stroke_colouring.h"
#include "render/stroke_movie.h"

namespace zintra::learning {

// What the controller asks of the pane's widgets.
class WordManagementView {
 public:
  virtual ~WordManagementView() = default;
  virtual void ShowItems(const std::vector<std::string>& items) = 0;
  virtual std::optional<int> SelectedItem() const = 0;
  // Only `index` selected, scrolled into view, the list focused.
  virtual void SelectItem(int index) = 0;
  virtual bool PaneVisible() const = 0;
  virtual void SetInformationLine(const std::string& text) = 0;
  // The browser: a page file, the empty grey page, and the width the page is laid out for.
  virtual void ShowPage(const std::string& path) = 0;
  virtual void ShowEmptyPage() = 0;
  virtual int PageWidth() const = 0;
  virtual render::MovieControl& StrokeMovie() = 0;
  virtual render::MovieControl& ComponentMovie() = 0;
  virtual std::string ReadClipboard() = 0;
  // The menu with "查字典" and "朗读" at the pointer.
  virtual void OpenLookupMenu() = 0;
};

enum WordManagementTimer : int {
  kTimerShowItem = 110,
  kTimerAutoPlay = 210,
  kTimerStrokeRound = 510,
  kTimerStrokeTick = 520,
  kTimerComponentNext = 610,
  kTimerComponentPaint = 620,
  kTimerLookup = 710,
};
inline constexpr int kStrokeRoundMs = 700;
inline constexpr int kComponentStepMs = 500;
inline constexpr int kMaxRoundStrokes = 25;
inline constexpr const char* kNoCharacters = "请先选择要学习的汉字！";
inline constexpr const char* kNothingToPlay = "没有可以播放的汉字。";
inline constexpr const char* kWordMovieFile = "HanZi.swf";

class WordManagementController {
 public:
  // Declares the pane's commands and its reset by the frame; `timers` are the pane's own.
  WordManagementController(FeatureHost& host, const Services& services, WordManagementView& view, TimerSet& timers,
                           BackgroundRunner runner);
  WordManagementController(const WordManagementController&) = delete;
  WordManagementController& operator=(const WordManagementController&) = delete;

  void OnTimer(int id);

  // Commands.
  void ShowWordList();
  void RefillWordList();
  void ToggleAutoPlay();
  void SetRepetitions(const std::string& comboText);

  // Events of the pane.
  void ItemClicked() { timers_.Start(kTimerShowItem, 200, false); }
  // Keypad + and -: the selection moves one item, never past either end, and is shown.
  void StepSelection(int delta);
  // A right click after the pane copied the selected text to the clipboard.
  void RightClicked() { timers_.Start(kTimerLookup, 200, false); }
  void LookUpCurrent();
  void SpeakCurrent();

  const std::vector<std::string>& items() const { return items_; }
  int currentIndex() const { return currentIndex_; }
  int round() const { return round_; }
  int strokeStep() const { return strokeStep_; }
  int strokeCount() const { return strokeCount_; }
  int componentIndex() const { return componentIndex_; }
  bool autoPlay() const { return autoPlay_; }
  int phraseMode() const { return phraseMode_; }
  const std::vector<std::string>& componentGroups() const { return groups_; }
  const std::string& spokenText() const { return spokenText_; }

 private:
  void Register(FeatureHost& host);
  void ShowSelected();
  void ShowRelations(const std::string& c);
  void StartPageJob();
  void LoadMovies(const std::string& c);
  void StrokeRound();
  void NextComponent();
  void PaintComponent();
  void AutoPlayStep();
  void Lookup();
  void Notice(const std::string& text) { services_.PostNotice(1, text, 5); }

  const Services& services_;
  CZintraApp& app_;
  WordManagementView& view_;
  TimerSet& timers_;
  BackgroundRunner runner_;
  render::StrokeColouring strokes_;
  render::StrokeColouring components_;
  std::vector<std::string> viewsList_;  // the list the views were last built from
  std::vector<std::string> items_;
  int currentIndex_ = 0;
  int strokeCount_ = 0;
  int strokeStep_ = 0;
  int round_ = 1;
  std::vector<std::string> groups_;
  int componentIndex_ = 0;
  QColor componentColour_;
  std::string spokenText_;
  bool autoPlay_ = false;
  int phraseMode_ = 2;
  // The relation page being written and the one asked for meanwhile.
  bool pageJobRunning_ = false;
  std::optional<RelationPlan> pendingPage_;
};

// "3次" -> 3; a text without a leading number gives 0.
int LeadingNumber(const std::string& text);

}  // namespace zintra::learning
