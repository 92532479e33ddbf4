// Picture preparation for a 500-character text on the full reference data: the time a learner
// waits between pressing a sheet command and the sheet being written. Run through
// scripts/bench-pictures.sh, which points ZINTRA_PROGRAM_DIR at a program folder whose AppData
// holds the full build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "core/gbk_text.h"
#include "core/zintra_app.h"
#include "sheets/picture_preparation.h"

namespace {

struct Data {
  zintra::CZintraApp app;

  Data() {
    const char* dir = std::getenv("ZINTRA_PROGRAM_DIR");
    app.InitCore(dir ? dir : "");
    const auto& records = app.lists.characterRecords;
    if (records.size() < 6) {
      std::fprintf(stderr, "no character records under %s: build the reference data first\n",
                   app.paths.commonFolder.c_str());
      std::exit(1);
    }
    // 500 items: recorded characters in record order with their first reading, a comma after
    // every eleventh and a line mark after every fortieth item; every other character is left
    // for the learner to write.
    auto& a = app.annotation;
    std::size_t r = 0;
    while (a.tokens.size() < 500) {
      if (a.tokens.size() % 40 == 39) {
        a.tokens.push_back("#");
        a.readings.push_back("#");
      } else if (a.tokens.size() % 12 == 11) {
        a.tokens.push_back("，");
        a.readings.push_back("，");
      } else {
        a.tokens.push_back(records[r]);
        a.readings.push_back(zintra::gbk::Split(records[r + 1], ",").front());
        app.blankSelection.push_back(app.blankSelection.size() % 2 ? "鄹" : records[r]);
        r = (r + 6) % (records.size() / 6 * 6);
      }
    }
  }
};

Data& D() {
  static Data data;
  return data;
}

void BM_PrepareState(benchmark::State& s) {
  const int state = static_cast<int>(s.range(0));
  D().app.strokeStepPictures = s.range(1) != 0;
  for (auto _ : s) benchmark::DoNotOptimize(zintra::PreparePictures(state, D().app));
  s.SetItemsProcessed(s.iterations() * static_cast<long long>(D().app.annotation.tokens.size()));
}

// "看拼音写汉字", the text exercise, and the writing copybook with its stroke-order steps.
BENCHMARK(BM_PrepareState)->Args({1, 0})->Args({11, 0})->Args({5, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
