// What one step of the learning pane and of the card pane costs the user-interface thread on
// the full reference data: showing a character (everything but the relation page's pictures,
// which are written away from that thread; that job is timed on its own), a card, and a word
// of a card with its sound. Run through scripts/bench-learning.sh, which points
// ZINTRA_PROGRAM_DIR at a program folder whose AppData holds the full build. The voice and the
// audio player are the test fakes: both only queue their work in the program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/lexicon.h"
#include "core/zintra_app.h"
#include "kernel/test_fakes.h"
#include "learning/hanzi_cards.h"
#include "learning/word_management.h"
#include "render/state_movie_control.h"
#include "render/stroke_movie_state.h"

namespace {

using namespace zintra;
using namespace zintra::learning;

const std::vector<std::string> kCharacters = {"好", "春", "学", "我", "的", "森", "湖", "语", "国", "爸"};

using render::testing::StateControl;

class View : public WordManagementView, public HanZiCardView {
 public:
  void ShowItems(const std::vector<std::string>&) override {}
  std::optional<int> SelectedItem() const override { return selected; }
  void SelectItem(int index) override { selected = index; }
  bool PaneVisible() const override { return true; }
  void SetInformationLine(const std::string&) override {}
  void ShowPage(const std::string&) override {}
  void ShowEmptyPage() override {}
  int PageWidth() const override { return 1380; }
  render::MovieControl& StrokeMovie() override { return strokes; }
  render::MovieControl& ComponentMovie() override { return components; }
  std::string ReadClipboard() override { return {}; }
  void OpenLookupMenu() override {}
  void ShowCardList(const std::vector<std::string>&) override {}
  void HighlightCard(int) override {}
  void ShowWords(const std::vector<std::string>&) override {}
  void HighlightWord(int) override {}
  std::string ComboText(int) const override { return {}; }
  void SetComboText(int, const std::string&) override {}

  int selected = 0;
  StateControl strokes, components;
};

struct Data {
  CZintraApp app;
  testing::FakeServices fakes;
  testing::RouterHost host;
  std::unique_ptr<Services> services;
  ManualClock clock;
  View view;
  std::unique_ptr<TimerSet> timers;
  std::unique_ptr<WordManagementController> words;
  std::unique_ptr<HanZiCardController> cards;
  std::vector<std::function<void()>> pageJobs;

  Data() {
    const char* dir = std::getenv("ZINTRA_PROGRAM_DIR");
    app.InitCore(dir ? dir : "");
    if (app.lists.characterRecords.size() < 6 || app.lists.forms.empty()) {
      std::fprintf(stderr, "no reference data under %s: build it first\n", app.paths.commonFolder.c_str());
      std::exit(1);
    }
    fakes.lexicon.Set(Lexicon::From(app.lists));
    services = std::make_unique<Services>(fakes.Over(app));
    timers = std::make_unique<TimerSet>(clock, [](int) {});
    words = std::make_unique<WordManagementController>(
        host, *services, view, *timers,
        [this](std::function<void()> work, std::function<void()> done) {
          pageJobs.push_back([work = std::move(work), done = std::move(done)] {
            work();
            done();
          });
        });
    cards = std::make_unique<HanZiCardController>(
        host, *services, view, *timers, [this](std::function<void()> work, std::function<void()> done) {
          pageJobs.push_back([work = std::move(work), done = std::move(done)] {
            work();
            done();
          });
        });
    app.currentCharacters = kCharacters;
    for (auto& hook : host.viewsResetHooks) hook();
    app.strokeNames.CountOf("好");  // read once at the first demonstration, not per step
  }
};

Data& D() {
  static Data d;
  return d;
}

void BM_ShowCharacter(benchmark::State& s) {
  Data& d = D();
  std::size_t i = 0;
  for (auto _ : s) {
    d.view.selected = static_cast<int>(i++ % kCharacters.size());
    d.words->OnTimer(kTimerShowItem);
    s.PauseTiming();
    for (auto& job : d.pageJobs) job();  // the worker's share, outside the measurement
    d.pageJobs.clear();
    s.ResumeTiming();
  }
}
BENCHMARK(BM_ShowCharacter)->Unit(benchmark::kMillisecond);

// Away from the user-interface thread: the relation page's pictures and file.
void BM_RelationPageJob(benchmark::State& s) {
  Data& d = D();
  std::size_t i = 0;
  for (auto _ : s) {
    s.PauseTiming();
    d.view.selected = static_cast<int>(i++ % kCharacters.size());
    d.words->OnTimer(kTimerShowItem);
    s.ResumeTiming();
    for (auto& job : d.pageJobs) job();
    d.pageJobs.clear();
  }
}
BENCHMARK(BM_RelationPageJob)->Unit(benchmark::kMillisecond);

void BM_StrokeAndComponentSteps(benchmark::State& s) {
  Data& d = D();
  d.view.selected = 0;
  d.words->OnTimer(kTimerShowItem);
  for (auto _ : s) {
    d.words->OnTimer(kTimerStrokeRound);   // a new stroke, or the grey reset of a round
    d.words->OnTimer(kTimerStrokeTick);    // one part of it
    d.words->OnTimer(kTimerComponentNext); // the component cycle's reset or colour
    d.words->OnTimer(kTimerComponentPaint);
  }
}
BENCHMARK(BM_StrokeAndComponentSteps)->Unit(benchmark::kMillisecond);

void BM_ShowCard(benchmark::State& s) {
  Data& d = D();
  d.cards->SetCards(kCharacters);
  for (auto _ : s) {
    d.cards->ShowCard();
    s.PauseTiming();
    for (auto& job : d.pageJobs) job();  // the worker's share, outside the measurement
    d.pageJobs.clear();
    s.ResumeTiming();
  }
}
// A fixed count: the paused store work far outweighs the step, so time-based runs never end.
BENCHMARK(BM_ShowCard)->Unit(benchmark::kMillisecond)->Iterations(40);

// Away from the user-interface thread: the card's words from the sound store and its picture.
void BM_CardJob(benchmark::State& s) {
  Data& d = D();
  d.cards->SetCards(kCharacters);
  for (auto _ : s) {
    s.PauseTiming();
    d.cards->ShowCard();
    s.ResumeTiming();
    for (auto& job : d.pageJobs) job();
    d.pageJobs.clear();
  }
}
BENCHMARK(BM_CardJob)->Unit(benchmark::kMillisecond);

void BM_CardWord(benchmark::State& s) {
  Data& d = D();
  d.cards->SetCards(kCharacters);
  d.cards->ShowCard();
  for (auto& job : d.pageJobs) job();
  d.pageJobs.clear();
  for (auto _ : s) {
    d.cards->OnTimer(kTimerWordHighlight);
    s.PauseTiming();
    for (auto& job : d.pageJobs) job();  // a new card when the words are used up
    d.pageJobs.clear();
    s.ResumeTiming();
  }
}
BENCHMARK(BM_CardWord)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
