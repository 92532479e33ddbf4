#include "render/stroke_colouring.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/path_table.h"
#include "core/query_layer.h"
#include "core/test_support.h"
#include "render/movie_fixture.h"
#include "render/shockwave_flash.h"
#include "render/stroke_movie_state.h"

namespace zintra::render {
namespace {

// Records what the routines ask of the player and passes it on to a real player state.
class RecordingControl : public MovieControl {
 public:
  void LoadMovie(int layer, const QString& path) override {
    loads.push_back(path);
    state.LoadMovie(layer, path);
  }
  QString CallFunction(const QString& request) override {
    const auto r = ParseColourRequest(request);
    EXPECT_TRUE(r.has_value()) << request.toStdString();
    if (r) requests.push_back(*r);
    state.CallFunction(request);
    return {};
  }
  std::vector<QString> loads;
  std::vector<ColourRequest> requests;
  StrokeMovieState state;
};

class ColouringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    movie = dir.filePath("HanZiShow.swf");
    testing::WriteMovie(movie, testing::TinyMovie());
  }
  StrokeColouring& Make(const ColouringTimers& owner) {
    colouring = std::make_unique<StrokeColouring>(control, timers, owner);
    return *colouring;
  }
  void Tick(std::int64_t ms) { AdvanceTo(clock, timers, clock.NowMs() + ms); }

  QTemporaryDir dir;
  QString movie;
  RecordingControl control;
  ManualClock clock;
  std::vector<int> unhandled;
  std::unique_ptr<StrokeColouring> colouring;
  TimerSet timers{clock, [this](int id) {
                    if (!colouring->OnTimer(id)) unhandled.push_back(id);
                  }};
};

TEST_F(ColouringTest, ThePlayerTakesTheReadRequestsAsItWouldTheirText) {
  // The widget takes the colours without their request text; the text is what a player must
  // understand, so both ways have to agree on every element, refused values included.
  CShockwaveflash1 player;
  StrokeColouring direct(player, timers, kWordManagementColouringTimers);
  auto& byText = Make(kWordManagementColouringTimers);
  player.LoadMovie(0, movie);
  control.LoadMovie(0, movie);
  for (StrokeColouring* c : {&direct, &byText}) {
    c->ResetStrokeColours(StrokePreset::Grey);
    c->SetMovieColor(PartElementId(1, 0), 10, 20, 30, 40);
    c->SetGapColor(PartElementId(1, 0), 50, 60, 70, 80);
    c->SetMovieColor(kGridId, 1, 2, 3, 255);
    c->SetMovieColor(PartElementId(2, 1), 256, 0, 0, 0);  // refused: not a byte
    c->SetGapColor(PartElementId(2, 1), 0, 0, 0, -1);
  }
  ASSERT_FALSE(control.state.empty());
  ASSERT_EQ(player.state().elements().size(), control.state.elements().size());
  for (std::size_t i = 0; i < control.state.elements().size(); ++i) {
    const ShownElement& a = player.state().elements()[i];
    const ShownElement& b = control.state.elements()[i];
    EXPECT_EQ(a.movieColour, b.movieColour) << a.id;
    EXPECT_EQ(a.gapColour, b.gapColour) << a.id;
  }
  EXPECT_EQ(player.state().Find(PartElementId(1, 0))->movieColour, QColor(10, 20, 30, 40));
  EXPECT_EQ(player.state().Find(PartElementId(2, 1))->movieColour, QColor(160, 160, 160));
  EXPECT_EQ(player.state().Find(PartElementId(2, 1))->gapColour, QColor(160, 160, 160));
}

TEST_F(ColouringTest, ResetPaintsStrokesZeroToTwentyPartByPartAndStopsTheOwnersTimers) {
  struct Case {
    StrokePreset preset;
    QColor movie, gap;
  };
  for (const Case& c : {Case{StrokePreset::Hidden, QColor(204, 204, 204, 0), QColor(255, 255, 255, 0)},
                        Case{StrokePreset::Grey, QColor(160, 160, 160), QColor(160, 160, 160)}}) {
    auto& colouring = Make(kWordManagementColouringTimers);
    control.requests.clear();
    for (int id : {100, 110, 200, 210, 520}) timers.Start(id, 1000);
    colouring.ResetStrokeColours(c.preset);
    EXPECT_FALSE(timers.IsRunning(100));
    EXPECT_TRUE(timers.IsRunning(110));  // not one of this owner's colouring timers
    EXPECT_FALSE(timers.IsRunning(200));
    EXPECT_FALSE(timers.IsRunning(210));
    ASSERT_EQ(control.requests.size(), 420u);
    std::size_t i = 0;
    for (int s = 0; s <= 20; ++s)
      for (int p = 0; p <= 9; ++p) {
        const auto& m = control.requests[i++];
        const auto& g = control.requests[i++];
        ASSERT_EQ(m.element, PartElementId(s, p));
        EXPECT_EQ(m.kind, ColourRequest::Kind::Movie);
        EXPECT_EQ(m.colour, c.movie);
        EXPECT_EQ(g.element, m.element);
        EXPECT_EQ(g.kind, ColourRequest::Kind::Gap);
        EXPECT_EQ(g.colour, c.gap);
      }
    for (int id : {110, 520}) timers.Stop(id);
  }
}

TEST_F(ColouringTest, AnimationPaintsPartsZeroToTenInOrderOnePerTick) {
  control.LoadMovie(0, movie);
  auto& colouring = Make(kDemonstrationColouringTimers);
  colouring.ResetStrokeColours(StrokePreset::Hidden);
  control.requests.clear();

  const QColor red(200, 0, 0);
  colouring.AnimateStroke(2, red, kDemonstrationTickMs);
  EXPECT_EQ(timers.PeriodOf(520), 50);
  Tick(49);
  EXPECT_TRUE(control.requests.empty());
  for (int part = 0; part <= 10; ++part) {
    Tick(50);
    ASSERT_EQ(control.requests.size(), std::size_t(2 * (part + 1)));
    EXPECT_EQ(control.requests.end()[-2].element, PartElementId(2, part));
    EXPECT_EQ(control.requests.end()[-2].kind, ColourRequest::Kind::Movie);
    EXPECT_EQ(control.requests.back().element, PartElementId(2, part));
    EXPECT_EQ(control.requests.back().kind, ColourRequest::Kind::Gap);
    EXPECT_EQ(control.requests.back().colour, red);
    if (part <= 9) {
      // The parts up to this one are shown; the next is still hidden; stroke 1 is untouched.
      EXPECT_EQ(control.state.Find(PartElementId(2, part))->movieColour, red);
      if (part < 9) { EXPECT_EQ(control.state.Find(PartElementId(2, part + 1))->movieColour.alpha(), 0); }
      EXPECT_EQ(control.state.Find(PartElementId(1, part))->movieColour.alpha(), 0);
    }
  }
  EXPECT_TRUE(timers.IsRunning(520));
  Tick(50);  // the twelfth tick ends the animation without painting
  EXPECT_EQ(control.requests.size(), 22u);
  EXPECT_FALSE(timers.IsRunning(520));
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(ColouringTest, SecondAnimationRestartsAndTheFirstStopsWhereItWas) {
  control.LoadMovie(0, movie);
  auto& colouring = Make(kExerciseColouringTimers);
  const QColor first(1, 1, 1), second(2, 2, 2);
  colouring.AnimateStroke(1, first, kExerciseReplayTickMs);
  EXPECT_TRUE(colouring.busy());
  Tick(3 * 70);
  colouring.AnimateStroke(2, second, kExerciseRightTickMs);
  EXPECT_EQ(timers.PeriodOf(210), 30);
  Tick(12 * 30);
  EXPECT_FALSE(colouring.busy());
  EXPECT_FALSE(timers.IsRunning(210));
  for (int p = 0; p < kPartsPerStroke; ++p) {
    EXPECT_EQ(control.state.Find(PartElementId(1, p))->movieColour, p < 3 ? first : QColor(0, 0, 0)) << p;
    EXPECT_EQ(control.state.Find(PartElementId(2, p))->movieColour, second) << p;
  }
}

TEST_F(ColouringTest, ExerciseResetStopsTheAnimationAndClearsTheBusyFlag) {
  auto& colouring = Make(kExerciseColouringTimers);
  colouring.AnimateStroke(1, QColor(1, 1, 1), kExerciseRightTickMs);
  ASSERT_TRUE(colouring.busy());
  colouring.ResetStrokeColours(StrokePreset::Hidden);
  EXPECT_FALSE(colouring.busy());
  EXPECT_FALSE(timers.IsRunning(210));
}

TEST_F(ColouringTest, PaintStrokeColoursPartsZeroToNineAtOnce) {
  control.LoadMovie(0, movie);
  auto& colouring = Make(kWordManagementColouringTimers);
  colouring.PaintStroke(1, kComponentColours[3], 0);
  ASSERT_EQ(control.requests.size(), 20u);
  for (int p = 0; p < kPartsPerStroke; ++p) {
    EXPECT_EQ(control.state.Find(PartElementId(1, p))->movieColour, QColor(193, 133, 63, 0));
    EXPECT_EQ(control.state.Find(PartElementId(1, p))->gapColour, QColor(193, 133, 63, 0));
    EXPECT_EQ(control.state.Find(PartElementId(2, p))->movieColour, QColor(0, 0, 0));
  }
}

TEST_F(ColouringTest, LoadStrokeMovieLoadsBlankThenTheExtractedMovie) {
  zintra::testing::ScratchFolder folder;
  const PathTable paths = PathTable::For(folder.path());
  for (const auto& f : paths.RequiredFolders()) std::filesystem::create_directories(f);
  const std::string svg = WriteStrokeMovie(testing::TinyMovie(1));
  zintra::testing::MakeStore(paths.movieStore, "create table tablename(strkeyword text, content blob)",
                             "insert into tablename values(?, cast(? as blob))", {{std::string("我"), svg}});
  QueryLayer query(paths);
  auto& colouring = Make(kDemonstrationColouringTimers);
  const std::string file = paths.tempFolder + kDemonstrationMovieFile;

  colouring.LoadStrokeMovie(query, "我", file);
  ASSERT_EQ(control.loads.size(), 2u);
  EXPECT_EQ(control.loads[0].toStdString(), paths.blankMovie);
  EXPECT_EQ(control.loads[1].toStdString(), file);
  EXPECT_EQ(control.state.elements().size(), 12u);

  // The same path again after a paint: the movie is read afresh with its own colours.
  colouring.PaintStroke(1, QColor(9, 9, 9), 255);
  colouring.LoadStrokeMovie(query, "我", file);
  EXPECT_EQ(control.state.Find("011")->movieColour, QColor(0, 0, 0));

  // A character without a movie leaves no file behind, and the player shows nothing.
  colouring.LoadStrokeMovie(query, "你", file);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(control.state.empty());
  colouring.ResetStrokeColours(StrokePreset::Grey);  // paints into nothing without complaint
}

}  // namespace
}  // namespace zintra::render
