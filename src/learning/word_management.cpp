/*
 * Runs the learning pane's flow through the pane's timers. ShowWordList fills the list from
 * viewsList_, and a click, a keypad step or an auto-play step arms kTimerShowItem. OnTimer hands
 * that to ShowSelected, which loads the character's movies, relations and speech, then starts the
 * stroke-round and component timers. StrokeRound replays the strokes for the set number of rounds,
 * then advances currentIndex_ and arms auto-play, whose step selects that index and arms
 * kTimerShowItem again. Relation pages are written by a background job, with at most one newer
 * plan waiting behind the running one.
 */
#include "learning/word_management.h"

#include <algorithm>
#include <memory>

#include "core/annotation.h"
#include "core/extraction.h"
#include "core/gbk_text.h"
#include "kernel/command_ids.h"
#include "kernel/pane_ids.h"

namespace zintra::learning {
namespace {

constexpr int kContentModeWordList = 21;
// Index into render::kComponentColours for the stroke-order colour.
constexpr int kStrokeColourEntry = 3;
constexpr const char* kPageNotWritten = "无法写入汉字关联页面。";

// The component movie's resets leave the auto-play timer alone: a reset that fell between the
// end of a round and auto-play's next step would otherwise stop the walk through the list.
const render::ColouringTimers kComponentColouringTimers{-1, {100, 200}, false};

// Builds "第{at}{unit}/共{count}{unit}"; for example, Position("个", 3, 10) gives "第3个/共10个".
std::string Position(const char* unit, int at, std::size_t count) {
  return "第" + std::to_string(at) + unit + "/共" + std::to_string(count) + unit;
}

}  // namespace

// Reads the digits after trimming and stops at the first non-digit, so "12次" gives 12. It also
// stops once the value passes 100000, so "1234567" gives 123456.
int LeadingNumber(const std::string& text) {
  const std::string t = gbk::Trim(text);
  int value = 0;
  for (char ch : t) {
    if (ch < '0' || ch > '9') break;
    value = value * 10 + (ch - '0');
    if (value > 100000) break;
  }
  return value;
}

// Both colourings drive the view's two movies, each with its own timer settings; commands are
// registered only after every member is initialised.
WordManagementController::WordManagementController(FeatureHost& host, const Services& services,
                                                   WordManagementView& view, TimerSet& timers,
                                                   BackgroundRunner runner)
    : services_(services),
      app_(services.app),
      view_(view),
      timers_(timers),
      runner_(std::move(runner)),
      strokes_(view.StrokeMovie(), timers, render::kWordManagementColouringTimers),
      components_(view.ComponentMovie(), timers, kComponentColouringTimers) {
  Register(host);
}

void WordManagementController::Register(FeatureHost& host) {
  host.AddCommand(ID_UNKOWNWORD, [this] { ShowWordList(); });
  // The menu item is shown checked while auto-play runs.
  host.AddCommand(ID_WORD_AUTOPLAY, [this] { ToggleAutoPlay(); }, CommandRouter::CheckedWhile([this] { return autoPlay_; }));
  host.AddCommand(ID_WOED_READTIMES,
                  CommandRouter::Handler([this](const CommandEvent& e) { SetRepetitions(e.text); }));
  // phraseMode_ is 1 or 2 and starts at 2, so exactly one of the two items is checked.
  host.AddCommand(ID_CIZUMODE_BASIC, [this] { phraseMode_ = 1; },
                  CommandRouter::CheckedWhile([this] { return phraseMode_ == 1; }));
  host.AddCommand(ID_CIZUMODE_RANDOM, [this] { phraseMode_ = 2; },
                  CommandRouter::CheckedWhile([this] { return phraseMode_ == 2; }));
  // A frame reset copies the app's current characters into viewsList_; ShowWordList later builds
  // the list from this copy.
  host.AddViewsResetHook([this] {
    viewsList_ = app_.currentCharacters;
    RefillWordList();
  });
}

// ---- the list ---------------------------------------------------------------------------------

void WordManagementController::ShowWordList() {
  // With no characters the list is emptied and the frame switches to the "学习" category instead of
  // activating this pane.
  if (viewsList_.empty()) {
    Notice(kNoCharacters);
    items_.clear();
    view_.ShowItems(items_);
    services_.frame.SelectCategory("学习");
    return;
  }
  app_.activePane = kWordManagementActivePane;
  if (!view_.PaneVisible()) services_.frame.ShowActivePane(kWordManagementActivePane);
  services_.tasks.contentMode = kContentModeWordList;
  items_.clear();
  for (const std::string& c : viewsList_) items_.push_back(gbk::Trim(c));
  view_.ShowItems(items_);
  // The posted row is 0 before any selection; five items give "第0行/共5行".
  services_.tasks.PostPosition(Position("行", 0, items_.size()));
}

// Blanks both movies and the page and stops every pane timer except kTimerLookup; autoPlay_ and
// currentIndex_ are left as they were.
void WordManagementController::RefillWordList() {
  items_.clear();
  for (const std::string& c : viewsList_) items_.push_back(gbk::Trim(c));
  view_.ShowItems(items_);
  const QString blank = QString::fromStdString(app_.paths.blankMovie);
  view_.StrokeMovie().LoadMovie(0, blank);
  view_.ComponentMovie().LoadMovie(0, blank);
  view_.ShowEmptyPage();
  for (int id : {kTimerShowItem, kTimerAutoPlay, kTimerStrokeRound, kTimerStrokeTick, kTimerComponentNext,
                 kTimerComponentPaint})
    timers_.Stop(id);
  services_.tasks.contentMode = 0;
}

void WordManagementController::StepSelection(int delta) {
  if (items_.empty()) return;
  const int last = static_cast<int>(items_.size()) - 1;
  const std::optional<int> selected = view_.SelectedItem();
  // Five items with the last selected and delta +1 give clamp(5, 0, 4) = 4; with nothing selected
  // the first item is chosen.
  const int target = selected ? std::clamp(*selected + delta, 0, last) : 0;
  view_.SelectItem(target);
  timers_.Start(kTimerShowItem, 200, false);
}

void WordManagementController::ToggleAutoPlay() {
  // Turning off stops only the show, auto-play and stroke-round timers; the component timers keep
  // cycling the shown character. Turning on resumes from currentIndex_ after 100 ms.
  if (autoPlay_) {
    autoPlay_ = false;
    for (int id : {kTimerShowItem, kTimerAutoPlay, kTimerStrokeRound}) timers_.Stop(id);
    return;
  }
  autoPlay_ = true;
  timers_.Start(kTimerAutoPlay, 100, false);
}

void WordManagementController::SetRepetitions(const std::string& comboText) {
  // A text without a leading number gives 0; StrokeRound compares with round_ >= repetitions, so 0
  // and 1 both mean one round.
  app_.readingOptions.repetitions = LeadingNumber(comboText);
}

void WordManagementController::LookUpCurrent() { services_.dictionary.LookUpChinese(app_.currentCharacter); }

// The learner asked for it: spoken even while the voice prompts are off.
void WordManagementController::SpeakCurrent() { services_.speech.SpeakText(app_.currentCharacter); }

// ---- timers -----------------------------------------------------------------------------------

void WordManagementController::OnTimer(int id) {
  // The stroke colouring gets each timer first; an id it claims is not dispatched here.
  if (strokes_.OnTimer(id)) return;
  switch (id) {
    case kTimerShowItem:
      // Stopped before showing, so one click shows the item once.
      timers_.Stop(kTimerShowItem);
      ShowSelected();
      break;
    case kTimerAutoPlay:
      AutoPlayStep();
      break;
    case kTimerStrokeRound:
      StrokeRound();
      break;
    case kTimerComponentNext:
      NextComponent();
      break;
    case kTimerComponentPaint:
      PaintComponent();
      break;
    case kTimerLookup:
      Lookup();
      break;
    default:
      break;
  }
}

void WordManagementController::ShowSelected() {
  const std::optional<int> selected = view_.SelectedItem();
  // A missing or out-of-range selection leaves everything as it was.
  if (!selected || *selected < 0 || *selected >= static_cast<int>(items_.size())) return;
  const std::string c = gbk::Trim(items_[static_cast<std::size_t>(*selected)]);
  app_.currentCharacter = c;
  if (app_.records) app_.records->AddStudied(c);
  // Taking the index from the selection lets a click during auto-play move the walk to the clicked
  // item.
  currentIndex_ = *selected;
  round_ = 1;
  // Posted 1-based: index 2 of 10 gives "第3个/共10个".
  services_.tasks.PostPosition(Position("个", currentIndex_ + 1, items_.size()));

  ShowRelations(c);
  // spokenText_ is set by ShowRelations just above, so the order matters; each '#' in it becomes a
  // "。" pause after the character.
  services_.speech.SpeakPrompt(c + "。" + gbk::ReplaceAll(spokenText_, "#", "。"));
  view_.SetInformationLine(InformationLine(app_.lists.characterRecords, c));

  // The previous character's timers stop before the movies reload, so its rounds cannot paint the
  // new movie.
  for (int id : {kTimerStrokeRound, kTimerStrokeTick, kTimerComponentNext, kTimerComponentPaint}) timers_.Stop(id);
  const auto form = FindForm(app_.lists.forms, c);
  // Without a form, groups_ is empty and the component timer is not started.
  groups_ = form ? form->groups : std::vector<std::string>{};
  strokeCount_ = app_.strokeNames.CountOf(c);
  LoadMovies(c);
  strokeStep_ = 0;
  componentIndex_ = 0;
  // Started without the one-shot flag; StrokeRound stops it itself when the last round ends.
  timers_.Start(kTimerStrokeRound, kStrokeRoundMs);
  if (!groups_.empty()) timers_.Start(kTimerComponentNext, 100, false);
}

void WordManagementController::LoadMovies(const std::string& c) {
  const std::string file = app_.paths.tempFolder + kWordMovieFile;
  // Without query access nothing is extracted, and whatever file is at the path is loaded.
  if (app_.queries) app_.queries->ExtractPicture(c, file, static_cast<int>(PictureSource::Movie));
  const QString blank = QString::fromStdString(app_.paths.blankMovie);
  for (render::MovieControl* movie : {&view_.StrokeMovie(), &view_.ComponentMovie()}) movie->LoadMovie(0, blank);
  for (render::MovieControl* movie : {&view_.StrokeMovie(), &view_.ComponentMovie()})
    movie->LoadMovie(0, QString::fromStdString(file));
  const QColor& whole = render::kWholeCharacterColour;
  const QColor& grid = render::kGridColour;
  for (render::StrokeColouring* colouring : {&strokes_, &components_}) {
    // The whole-character layer gets alpha 0 and the grid gets 255.
    colouring->SetMovieColor(render::kWholeCharacterId, whole.red(), whole.green(), whole.blue(), 0);
    colouring->ResetStrokeColours(render::StrokePreset::Hidden);
    colouring->SetMovieColor(render::kGridId, grid.red(), grid.green(), grid.blue(), 255);
  }
  for (render::StrokeColouring* colouring : {&strokes_, &components_}) {
    // The second pass leaves the strokes grey and reapplies the grid colour after the reset.
    colouring->ResetStrokeColours(render::StrokePreset::Grey);
    colouring->SetMovieColor(render::kGridId, grid.red(), grid.green(), grid.blue(), 255);
  }
}

void WordManagementController::ShowRelations(const std::string& c) {
  const Lexicon& lexicon = services_.lexicon.Get();
  const Annotator annotator(lexicon, app_.lists.punctuation);
  const RelationLists lists{app_.lists.forms, app_.lists.relations, app_.lists.basicPhrases,
                            app_.lists.selectedPhrases};
  RelationPlan plan = PlanRelations(lists, annotator,
                                    [&lexicon](const std::string& text) { return ExtractCharacters(lexicon, text); }, c);
  spokenText_ = plan.spokenText;
  switch (plan.outcome) {
    // No words shows the blank page; a mismatch only posts a notice and leaves the current page as
    // it was.
    case RelationPlan::Outcome::NoWords:
      pendingPage_.reset();
      view_.ShowPage(app_.paths.blankPage);
      return;
    case RelationPlan::Outcome::Mismatch:
      pendingPage_.reset();
      Notice(kRelationMismatch);
      return;
    case RelationPlan::Outcome::Page:
      // While a job runs the plan waits here, replacing any plan that was already waiting, so only
      // the latest one is written next.
      pendingPage_ = std::move(plan);
      if (!pageJobRunning_) StartPageJob();
      return;
  }
}

// The pictures and the page are written away from the user-interface thread; a character
// shown meanwhile waits for the running job and then replaces its page.
void WordManagementController::StartPageJob() {
  // The plan moves into shared ownership for the job. pendingPage_ is cleared, so `done` sees only
  // plans asked for during this job.
  auto plan = std::make_shared<RelationPlan>(std::move(*pendingPage_));
  pendingPage_.reset();
  pageJobRunning_ = true;
  // Shared by both lambdas: the work sets it and `done` reads it.
  auto written = std::make_shared<bool>(false);
  // Width and language are read on this thread before the job; `app` is captured by reference.
  const int width = view_.PageWidth();
  const ExplanationLanguage language = app_.explanationLanguage;
  CZintraApp& app = app_;
  auto work = [plan, written, width, language, &app] {
    // Without query access `written` stays false and `done` posts kPageNotWritten.
    if (!app.queries) return;
    const RelationLists lists{app.lists.forms, app.lists.relations, app.lists.basicPhrases, app.lists.selectedPhrases};
    *written = WriteRelationPage(*plan, width, lists, *app.queries, [&app, language](const std::string& phrase) {
      const ExplainedWord e = app.explanations.Explain(phrase, language);
      return PhraseEntry{e.reading, e.shown};
    });
  };
  auto done = [this, written] {
    pageJobRunning_ = false;
    // A newer plan is started at once, and this job's result is not shown.
    if (pendingPage_) {
      StartPageJob();
      return;
    }
    if (*written) view_.ShowPage(app_.paths.formPage);
    else Notice(kPageNotWritten);
  };
  runner_(std::move(work), std::move(done));
}

// Each round animates steps 0 through strokeCount_, capped at step 25. With 3 strokes and 2
// repetitions, steps 0–3 play, the strokes turn grey, round 2 plays 0–3 again, and the next call
// ends the character.
void WordManagementController::StrokeRound() {
  if (strokeStep_ > kMaxRoundStrokes || strokeStep_ > strokeCount_) {
    if (round_ >= app_.readingOptions.repetitions) {
      timers_.Stop(kTimerStrokeRound);
      round_ = 1;
      ++currentIndex_;
      // Armed even outside auto-play; AutoPlayStep returns at once when autoPlay_ is false, so
      // only currentIndex_ moves.
      timers_.Start(kTimerAutoPlay, 10, false);
      return;
    }
    strokeStep_ = 0;
    strokes_.ResetStrokeColours(render::StrokePreset::Grey);
    ++round_;
  }
  strokes_.AnimateStroke(strokeStep_, render::kComponentColours[kStrokeColourEntry], render::kWordManagementTickMs);
  ++strokeStep_;
}

void WordManagementController::NextComponent() {
  timers_.Stop(kTimerComponentNext);
  // After the last group the index wraps to 0 and the strokes turn grey again, so the components
  // cycle for as long as the character is shown.
  if (componentIndex_ >= static_cast<int>(groups_.size())) {
    componentIndex_ = 0;
    components_.ResetStrokeColours(render::StrokePreset::Grey);
  }
  // Colours repeat every ten groups; group 12 takes entry 2.
  componentColour_ = render::kComponentColours[static_cast<std::size_t>(componentIndex_ % 10)];
  // Choosing and painting each take kComponentStepMs, so each group takes 1000 ms.
  timers_.Start(kTimerComponentPaint, kComponentStepMs, false);
}

void WordManagementController::PaintComponent() {
  timers_.Stop(kTimerComponentPaint);
  // With no group at this index nothing is painted and the chain stops.
  if (componentIndex_ >= static_cast<int>(groups_.size())) return;
  for (int stroke : GroupStrokes(groups_[static_cast<std::size_t>(componentIndex_)]))
    components_.PaintStroke(stroke, componentColour_, 255);
  ++componentIndex_;
  timers_.Start(kTimerComponentNext, kComponentStepMs, false);
}

void WordManagementController::AutoPlayStep() {
  timers_.Stop(kTimerAutoPlay);
  if (!autoPlay_) return;
  if (items_.empty()) {
    Notice(kNothingToPlay);
    return;
  }
  // Past the end the walk wraps to 0, so auto-play loops over the list.
  if (currentIndex_ >= static_cast<int>(items_.size())) currentIndex_ = 0;
  app_.currentCharacter = items_[static_cast<std::size_t>(currentIndex_)];
  view_.SelectItem(currentIndex_);
  // The show timer reads the selection back through ShowSelected, which makes this index current.
  timers_.Start(kTimerShowItem, 10, false);
}

void WordManagementController::Lookup() {
  timers_.Stop(kTimerLookup);
  // The dialog filled the clipboard on the right click; an empty selection opens no menu.
  const std::string text = gbk::Trim(view_.ReadClipboard());
  if (text.empty()) return;
  // The looked-up text becomes the current character, so the menu's lookup and speech act on it.
  app_.currentCharacter = text;
  view_.OpenLookupMenu();
}

}  // namespace zintra::learning
