// A 500-question paper from a 300-character text on the full reference data, pages and pictures
// written: the time between "生成" and the paper being shown. A second figure is the longest
// pause of a user-interface loop that keeps taking the worker's notices meanwhile, as the
// frame's timers do. Run through scripts/bench-papers.sh, which points ZINTRA_PROGRAM_DIR at a
// program folder whose AppData holds the full build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sys/resource.h>

#include "core/zintra_app.h"
#include "kernel/task_machine.h"
#include "papers/paper_pages.h"
#include "papers/paper_questions.h"

namespace {

using namespace zintra;
using namespace zintra::papers;

struct Data {
  CZintraApp app;
  PaperSources sources;
  std::vector<std::string> text;  // 300 characters in the order of the character table
  std::string out;

  Data() {
    const char* dir = std::getenv("ZINTRA_PROGRAM_DIR");
    app.InitCore(dir ? dir : "");
    sources = PaperSources::Load(app.paths);
    const auto& records = app.lists.characterRecords;
    for (std::size_t r = 0; r + 5 < records.size() && text.size() < 300; r += 6) text.push_back(records[r]);
    if (text.size() < 300) {
      std::fprintf(stderr, "fewer than 300 characters under %s: build the full reference data first\n",
                   app.paths.commonFolder.c_str());
      std::exit(1);
    }
    out = (std::filesystem::temp_directory_path() / "zintra-paper-bench").string() + "/";
    std::filesystem::create_directories(out + "png");
  }
  PaperPages Pages() {
    return PaperPages({out + "TestQstTempNo.html", out + "png/-TestNo--TestQst--TempPngNo-.png",
                       app.paths.softPinyinQuestionPng, app.paths.questionPng, app.paths.grayBlankPng,
                       app.paths.hanziGridPng},
                      [this](int source, const std::string& key, const std::string& path) {
                        return app.queries->ExtractPicture(key, path, source);
                      },
                      sources.describe);
  }
};

Data& D() {
  static Data d;
  return d;
}

void BM_LoadSources(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PaperSources::Load(D().app.paths));
}
BENCHMARK(BM_LoadSources)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every kind on; the paper stops at the 500-question limit.
void BM_Paper500(benchmark::State& state) {
  Data& d = D();
  const PaperPages pages = d.Pages();
  for (auto _ : state) {
    pages.Forget();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    TaskMachine tasks;
    std::atomic<bool> cancel{false};
    int count = 0;
    std::int64_t longestPauseMs = 0;
    tasks.StartWorker([&] {
      PaperRandom random([] { return static_cast<std::int64_t>(std::time(nullptr)); });
      QuestionGenerator g(
          d.sources, random, [&](int number, const Question& q) { pages.Write(number, q, 1200); },
          [&](int kind, const std::string& text, int seconds) { tasks.PostNotice(kind, text, seconds); });
      GenerationSettings settings;
      settings.switches.fill(true);
      g.Run(d.text, settings, cancel);
      count = g.count();
    });
    // The user-interface side: a 10 ms timer that takes notices and reads the idle flag.
    auto last = std::chrono::steady_clock::now();
    while (!tasks.IsIdle()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      tasks.TakeNotice();
      const auto now = std::chrono::steady_clock::now();
      longestPauseMs = std::max<std::int64_t>(
          longestPauseMs, std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count());
      last = now;
    }
    tasks.JoinWorker();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    // The processor time of both threads: what the paper costs on a machine of its own.
    state.counters["cpu_ms"] =
        ms(after.ru_utime) + ms(after.ru_stime) - ms(before.ru_utime) - ms(before.ru_stime);
    state.counters["questions"] = count;
    state.counters["ui_pause_ms"] = static_cast<double>(longestPauseMs);
  }
}
BENCHMARK(BM_Paper500)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
