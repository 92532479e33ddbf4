// The games' work on the user-interface thread and the hint's on the worker, on the full
// reference data, for a text of 100 different characters: what the learner waits for between
// pressing a game's button (or "提示") and the board answering. Run through
// scripts/bench-games.sh, which points ZINTRA_PROGRAM_DIR at a program folder whose AppData
// holds the full build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "core/extraction.h"
#include "core/lexicon.h"
#include "core/zintra_app.h"
#include "games/game_rules.h"

namespace {

using zintra::games::AssemblyBoard;

struct Data {
  zintra::CZintraApp app;
  std::vector<std::string> text;
  zintra::Lexicon lexicon;

  Data() {
    const char* dir = std::getenv("ZINTRA_PROGRAM_DIR");
    app.InitCore(dir ? dir : "");
    const auto& records = app.lists.characterRecords;
    if (records.size() < 600 || app.lists.forms.empty()) {
      std::fprintf(stderr, "no reference data under %s: build it first\n", app.paths.commonFolder.c_str());
      std::exit(1);
    }
    for (std::size_t r = 0; text.size() < 100; r += 6) text.push_back(records[r]);
    lexicon = zintra::Lexicon::From(app.lists);
  }
};

Data& D() {
  static Data data;
  return data;
}

zintra::games::Shuffler Shuffle() {
  return [](const std::vector<std::string>& l) { return zintra::ShuffleList(l, 42); };
}

// "汉字": the component index (made once per program run), the list with its relations and the pages.
void BM_AssemblyStart(benchmark::State& s) {
  for (auto _ : s) {
    const zintra::games::FormIndex forms(D().app.lists.forms);
    const auto list = zintra::games::AssemblyList(D().text, forms, D().app.lists.relations);
    benchmark::DoNotOptimize(zintra::games::AssemblyPageStarts(list.items, forms, 40));
  }
}

// "提示" in character assembly: the whole component file searched (the worst case: nothing found).
void BM_AssemblyHint(benchmark::State& s) {
  const zintra::games::FormIndex forms(D().app.lists.forms);
  const std::vector<std::string> cells(40, "丶");
  for (auto _ : s) benchmark::DoNotOptimize(AssemblyBoard::Search(forms, cells, 5));
}

// "词语": five words per character from the chosen words, each checked against the dictionary.
void BM_WordChoice(benchmark::State& s) {
  const int length = static_cast<int>(s.range(0));
  for (auto _ : s)
    benchmark::DoNotOptimize(zintra::games::ChooseWords(
        D().text, D().app.lists.selectedPhrases, length, Shuffle(),
        [](const std::string& w) { return zintra::games::IsDictionaryWord(D().lexicon, w); }));
}

BENCHMARK(BM_AssemblyStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssemblyHint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordChoice)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
