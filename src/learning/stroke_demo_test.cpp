#include "learning/stroke_demo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/path_table.h"
#include "core/query_layer.h"
#include "core/test_support.h"
#include "kernel/task_machine.h"
#include "render/movie_fixture.h"
#include "render/state_movie_control.h"
#include "render/stroke_movie_state.h"

namespace zintra::learning {
namespace {

using render::PartElementId;

const QColor kGrey(160, 160, 160);
const QColor kCyan(0, 139, 139);

using render::testing::StateControl;

class StrokeDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& f : paths.RequiredFolders()) std::filesystem::create_directories(f);
    // 三 and 二 have movies and names, 龘 more strokes than are shown, 丫 a movie but no names,
    // 乙 names but no movie.
    std::vector<std::vector<SqlValue>> rows;
    for (const auto& [c, strokes] : std::map<std::string, int>{{"三", 3}, {"二", 2}, {"龘", 30}, {"丫", 3}})
      rows.push_back({c, render::WriteStrokeMovie(render::testing::TinyMovie(strokes))});
    zintra::testing::MakeStore(paths.movieStore, "create table tablename(strkeyword text, content blob)",
                               "insert into tablename values(?, cast(? as blob))", rows);
    StrokeDemoServices s;
    s.notice = [this](int kind, const std::string& text, int seconds) {
      notices.push_back({kind, text, seconds});
    };
    s.suppressNextNotice = [this] { ++suppressions; };
    s.focusActivePane = [this] { ++focuses; };
    s.strokeCount = [this](const std::string& c) { return names.count(c) ? names.at(c) : 0; };
    s.query = &query;
    s.movieFile = paths.tempFolder + "HanZiShow.swf";
    s.showWindow = [this] { ++shows, shown = true; };
    s.hideWindow = [this] { shown = false; };
    demo = std::make_unique<StrokeDemo>(control, timers, s);
  }
  void AdvanceTo(std::int64_t ms) { zintra::AdvanceTo(clock, timers, ms); }

  // How many leading parts of the stroke are dark cyan; -1 unless the rest are grey.
  int CyanParts(int stroke) const {
    int cyan = 0;
    while (cyan < render::kPartsPerStroke && Colour(stroke, cyan) == kCyan) ++cyan;
    for (int p = cyan; p < render::kPartsPerStroke; ++p)
      if (Colour(stroke, p) != kGrey) return -1;
    return cyan;
  }
  QColor Colour(int stroke, int part) const {
    const auto* e = control.state.Find(PartElementId(stroke, part));
    EXPECT_TRUE(e) << stroke << "/" << part;
    if (!e) return {};
    EXPECT_EQ(e->gapColour, e->movieColour);
    return e->movieColour;
  }

  zintra::testing::ScratchFolder folder;
  PathTable paths = PathTable::For(folder.path());
  QueryLayer query{paths};
  std::map<std::string, int> names{{"三", 3}, {"二", 2}, {"龘", 30}, {"乙", 2}};
  ManualClock clock;
  StateControl control;
  std::unique_ptr<StrokeDemo> demo;
  TimerSet timers{clock, [this](int id) { demo->OnTimer(id); }};
  std::vector<Notice> notices;
  int suppressions = 0, focuses = 0, shows = 0;
  bool shown = false;
};

TEST_F(StrokeDemoTest, ThreeStrokesArePaintedAtTheSteppingTicksAndTheWindowHidesOnTheNext) {
  demo->ShowStrokeDemo(" 三\r\n");
  EXPECT_TRUE(shown);
  EXPECT_EQ(demo->character(), "三");
  EXPECT_EQ(demo->strokeCount(), 3);
  EXPECT_EQ(suppressions, 1);
  EXPECT_EQ(focuses, 1);
  EXPECT_EQ(control.loads, (std::vector<std::string>{paths.blankMovie, paths.tempFolder + "HanZiShow.swf"}));
  EXPECT_EQ(control.state.Find(render::kGridId)->movieColour, QColor(207, 207, 207));
  EXPECT_EQ(timers.PeriodOf(kTimerDemoStep), 600);

  // Step k starts at (k + 1) x 600 ms; step 0 only holds the grey character; each stroke takes
  // one part per 50 ms tick.
  struct Moment {
    std::int64_t ms;
    std::array<int, 3> cyanParts;
    bool shown;
  };
  for (const Moment& m : {Moment{1199, {0, 0, 0}, true}, Moment{1250, {1, 0, 0}, true},
                          Moment{1500, {6, 0, 0}, true}, Moment{1799, {10, 0, 0}, true},
                          Moment{1850, {10, 1, 0}, true}, Moment{2399, {10, 10, 0}, true},
                          Moment{2999, {10, 10, 10}, true}, Moment{3000, {10, 10, 10}, false}}) {
    AdvanceTo(m.ms);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(CyanParts(s), m.cyanParts[s - 1]) << "stroke " << s << " at " << m.ms;
    EXPECT_EQ(shown, m.shown) << m.ms;
    if (m.ms == 1250) { EXPECT_EQ(timers.PeriodOf(render::kDemonstrationColouringTimers.animation), 50); }
  }
  EXPECT_FALSE(timers.IsRunning(kTimerDemoStep));
  EXPECT_FALSE(timers.IsRunning(render::kDemonstrationColouringTimers.animation));
  EXPECT_EQ(focuses, 2);  // at the start, and when the last stroke's animation ended
  EXPECT_TRUE(notices.empty());
  AdvanceTo(6000);
  EXPECT_EQ(shows, 1);
}

TEST_F(StrokeDemoTest, AtMostTwentyFiveStrokesAreShown) {
  demo->ShowStrokeDemo("龘");
  // Stroke 25 is step 25, from 15.6 s; step 26 ends the demonstration.
  AdvanceTo(27 * 600 - 1);
  EXPECT_TRUE(shown);
  for (int s = 1; s <= 25; ++s) EXPECT_EQ(Colour(s, 9), kCyan) << s;
  AdvanceTo(27 * 600);
  EXPECT_FALSE(shown);
  AdvanceTo(40 * 600);
  // Beyond stroke 20 the grey reset does not reach; nothing past 25 is painted either.
  for (int s = 26; s <= 30; ++s)
    for (int p = 0; p < render::kPartsPerStroke; ++p) EXPECT_EQ(Colour(s, p), QColor(0, 0, 0)) << s << "/" << p;
  EXPECT_TRUE(timers.NextDue() == std::nullopt);
}

TEST_F(StrokeDemoTest, WithoutStrokeNamesOrWithoutAMovieTheWindowStillRunsItsStepsAndHides) {
  struct Case {
    const char* character;
    std::int64_t hidesAt;
    bool movie;
  };
  for (const Case& c : {Case{"丫", 1200, true}, Case{"乙", 2400, false}}) {
    const std::int64_t start = clock.NowMs();
    demo->ShowStrokeDemo(c.character);
    EXPECT_TRUE(shown) << c.character;
    EXPECT_EQ(control.state.empty(), !c.movie) << c.character;
    if (c.movie) { EXPECT_EQ(CyanParts(1), 0); }  // the grey character
    AdvanceTo(start + c.hidesAt - 1);
    EXPECT_TRUE(shown) << c.character;
    AdvanceTo(start + c.hidesAt);
    EXPECT_FALSE(shown) << c.character;
    if (c.movie) { EXPECT_EQ(CyanParts(1), 0); }
    AdvanceTo(start + c.hidesAt + 600);
  }
}

TEST_F(StrokeDemoTest, AStrokeWhoseTicksCameLateIsCompletedWhenTheNextStepBegins) {
  demo->ShowStrokeDemo("三");
  AdvanceTo(1250);
  ASSERT_EQ(CyanParts(1), 1);
  // The thread was busy for half a second: one late tick, then the next step at once.
  clock.Set(1850);
  timers.RunDue();
  EXPECT_EQ(CyanParts(1), 10);
  EXPECT_EQ(CyanParts(2), 0);
  AdvanceTo(2399);
  EXPECT_EQ(CyanParts(2), 10);
  EXPECT_EQ(CyanParts(3), 0);
}

TEST_F(StrokeDemoTest, ANewDemonstrationRestartsFromTheFirstStepWithTheNewCharacter) {
  demo->ShowStrokeDemo("三");
  AdvanceTo(2000);  // stroke 1 done, stroke 2 under way
  ASSERT_EQ(CyanParts(2), 4);
  demo->ShowStrokeDemo("二");
  EXPECT_EQ(demo->character(), "二");
  EXPECT_EQ(demo->strokeStep(), 0);
  // The new character shows grey; the cut-off stroke does not go on painting into it.
  AdvanceTo(2000 + 1199);
  EXPECT_EQ(CyanParts(1), 0);
  EXPECT_EQ(CyanParts(2), 0);
  AdvanceTo(2000 + 1800 + 550);
  EXPECT_EQ(CyanParts(1), 10);
  EXPECT_EQ(CyanParts(2), 10);
  EXPECT_TRUE(shown);
  AdvanceTo(2000 + 2399);
  EXPECT_TRUE(shown);
  AdvanceTo(2000 + 2400);
  EXPECT_FALSE(shown);
}

TEST_F(StrokeDemoTest, TextThatIsNotOneCharacterGetsTheNoticeAndChangesNothing) {
  demo->ShowStrokeDemo("三");
  AdvanceTo(1300);
  const auto loads = control.loads;
  const int steps = demo->strokeStep();
  for (const char* text : {"", "   ", "我们", "a", "ab", "\xF0\xA0\x80\x80" /* U+20000, four bytes */}) {
    notices.clear();
    demo->ShowStrokeDemo(text);
    ASSERT_EQ(notices.size(), 1u) << text;
    EXPECT_EQ(notices[0].kind, 1);
    EXPECT_EQ(notices[0].text, "没有指定需要演示笔画的汉字。");
    EXPECT_EQ(notices[0].seconds, 5);
  }
  // The demonstration under way goes on untouched.
  EXPECT_EQ(demo->character(), "三");
  EXPECT_EQ(demo->strokeStep(), steps);
  EXPECT_EQ(control.loads, loads);
  EXPECT_EQ(suppressions, 1);
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(timers.IsRunning(kTimerDemoStep));
}

}  // namespace
}  // namespace zintra::learning
