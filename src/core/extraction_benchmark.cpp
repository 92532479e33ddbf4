// Extraction and annotation on the full reference data, beside the direct entry-by-entry
// steps. Run through scripts/bench-extraction.sh, which points ZINTRA_PROGRAM_DIR at a program
// folder whose AppData holds the full build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/annotation.h"
#include "core/direct_reference.h"
#include "core/extraction.h"
#include "core/gbk_text.h"
#include "core/store.h"
#include "core/zintra_app.h"

namespace {

struct Data {
  zintra::CZintraApp app;
  std::unique_ptr<zintra::Lexicon> lexicon;
  std::unique_ptr<zintra::Annotator> annotator;
  std::string text20k;   // 20,000 characters
  std::string text1m;    // 1,000,000 characters

  Data() {
    const char* dir = std::getenv("ZINTRA_PROGRAM_DIR");
    app.InitCore(dir ? dir : "");
    lexicon = std::make_unique<zintra::Lexicon>(zintra::Lexicon::From(app.lists));
    annotator = std::make_unique<zintra::Annotator>(*lexicon, app.lists.punctuation);
    // Real prose: the built-in library's texts, repeated as needed.
    std::string corpus;
    zintra::Store store = zintra::Store::Open(app.paths.mainTextStore, false);
    store.ForEach("select strcontent from tablename order by displayno", {}, [&](sqlite3_stmt* st) {
      corpus += zintra::ColumnText(st, 0);
      return zintra::gbk::Characters(corpus).size() < 200000;
    });
    if (corpus.empty()) {
      std::fprintf(stderr, "no built-in texts under %s: build the full reference data first\n",
                   app.paths.commonFolder.c_str());
      std::exit(1);
    }
    const auto chars = zintra::gbk::Characters(corpus);
    for (std::size_t i = 0; i < 1000000; ++i) {
      const std::string& c = chars[i % chars.size()];
      if (i < 20000) text20k += c;
      text1m += c;
    }
  }
};

Data& D() {
  static Data data;
  return data;
}

void BM_ExtractCharacters(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(zintra::ExtractCharacters(*D().lexicon, D().text20k));
}
void BM_ExtractPhrases(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(zintra::ExtractPhrases(*D().lexicon, D().text20k));
}
void BM_AnnotateText(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(D().annotator->AnnotateText(D().text20k));
}
void BM_ToPinyin1M(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(D().annotator->ToPinyin(D().text1m));
}
void BM_Direct_ExtractCharacters(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(zintra::direct::ExtractCharacters(D().app.lists.characterRecords, D().text20k));
}
void BM_Direct_ExtractPhrases(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(zintra::direct::ExtractPhrases(D().app.lists.Phrases(), D().text20k));
}
void BM_Direct_ToPinyin20k(benchmark::State& s) {
  const auto& l = D().app.lists;
  for (auto _ : s) benchmark::DoNotOptimize(zintra::direct::ToPinyin(l.Phrases(), l.PhraseReadings(), l.characterRecords, D().text20k));
}
void BM_BuildLexicon(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(zintra::Lexicon::From(D().app.lists));
}

BENCHMARK(BM_ExtractCharacters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractPhrases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnnotateText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToPinyin1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildLexicon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_ExtractCharacters)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Direct_ExtractPhrases)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Direct_ToPinyin20k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  D();  // load the reference data outside every timed region
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
