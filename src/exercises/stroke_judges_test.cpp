/*
 * Tests the stroke-writing pieces from raw pad samples upward: move directions and ten-digit
 * codes, the shape table, the timer-driven pad, keypad codes and name matching, the median shape
 * judge, the combined judge and the median file reader. Samples builds integer pad strokes from
 * runs of equal moves. Wobbly builds box-unit ink with a wobble that is the same on every call,
 * and the pad test drives time by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/gbk_text.h"
#include "core/test_support.h"
#include "core/text_file.h"
#include "exercises/handwriting_pad.h"
#include "exercises/stroke_answers.h"
#include "exercises/stroke_recognition.h"
#include "exercises/stroke_shape.h"

namespace zintra {
namespace {

struct Run {
  int dx, dy, count;
};

// Samples from (100, 100) following runs of equal moves.
std::vector<PadPoint> Samples(std::initializer_list<Run> runs) {
  std::vector<PadPoint> s{{100, 100}};
  for (const Run& r : runs)
    for (int i = 0; i < r.count; ++i) s.push_back({s.back().x + r.dx, s.back().y + r.dy});
  return s;
}

TEST(StrokeRecognition, DirectionOfAMove) {
  struct Case {
    // Digits these cases pin: 1 right, 2 down, 3 down-right, 4 up or up-right, 5 down-left, 6
    // up-left, 0 for no move or straight left; (13, 3) still counts as right but (9, 3) as
    // down-right.
    int dx, dy, digit;
  } cases[] = {
      {0, 5, 2},  {0, -5, 4}, {5, 0, 1},  {13, 3, 1}, {3, 13, 2},  {5, 5, 3},   {5, -5, 4},
      {-5, 5, 5}, {-5, -5, 6}, {-5, 0, 0}, {0, 0, 0},  {-13, 3, 5}, {9, 3, 3}, {-3, -13, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveDirection(c.dx, c.dy), c.digit) << c.dx << "," << c.dy;
}

// Codes are zero-padded to ten digits. A three-move run between longer ones is dropped and its
// neighbours merge into one digit. Eleven runs keep only nine digits.
TEST(StrokeRecognition, StrokesToCodesAndNames) {
  struct Case {
    const char* what;
    std::vector<PadPoint> samples;
    const char* code;
    const char* name;
  } cases[] = {
      {"a tap without a sample", {}, "0000000000", "点"},
      {"a tap", {{50, 60}}, "0000000000", "点"},
      {"short down-right", Samples({{3, 3, 6}}), "3000000000", "点"},
      {"short down-right going up once", Samples({{3, 3, 5}, {3, -2, 1}}), "3000000000", "捺"},
      {"right to left", Samples({{-5, 0, 30}}), "0000000000", ""},
      {"right, down, flick", Samples({{5, 0, 8}, {0, 5, 8}, {-3, -3, 4}}), "1260000000", "横折钩"},
      {"a three-move jitter", Samples({{5, 0, 8}, {0, 5, 3}, {5, 0, 8}}), "1000000000", "横"},
      {"横折 twice", Samples({{5, 0, 6}, {0, 5, 6}, {5, 0, 6}, {0, 5, 6}}), "1212000000", ""},
      {"one-pixel moves are dropped", Samples({{1, 1, 60}}), "0000000000", ""},
      {"a leftward run inside", Samples({{5, 0, 6}, {-5, 5, 6}, {5, 0, 6}, {0, 5, 6}, {-5, 5, 6}, {-5, 0, 6},
                                         {-4, -4, 6}}),
       "1512506000", "横撇弯钩"},
      {"nine digits at most", Samples({{5, 0, 5}, {0, 5, 5}, {5, 0, 5}, {0, 5, 5}, {5, 0, 5}, {0, 5, 5},
                                       {5, 0, 5}, {0, 5, 5}, {5, 0, 5}, {0, 5, 5}, {5, 0, 5}}),
       "1212121210", ""},
  };
  // Code and name are checked apart: the same all-zero code is named 点 for a tap but nothing for a
  // long leftward stroke.
  for (const Case& c : cases) {
    const StrokeRecognition r = RecogniseStroke(c.samples);
    EXPECT_EQ(r.code, c.code) << c.what;
    EXPECT_EQ(r.name, c.name) << c.what;
  }
}

// These are the table's own names; StrokeNamesMatch later treats 横撇 as 横钩 and 弯钩 as 竖钩.
TEST(StrokeRecognition, ShapeTableTakesTheFirstEntryAndPaddedCodes) {
  EXPECT_EQ(ShapeTableName("1500000000"), "横撇");
  EXPECT_EQ(ShapeTableName("3256000000"), "弯钩");
  EXPECT_EQ(ShapeTableName("1512506000"), "横撇弯钩");
  EXPECT_EQ(ShapeTableName("2300000000"), "撇点");
  EXPECT_EQ(ShapeTableName("15"), "");  // codes are compared at their full ten digits
  EXPECT_EQ(ShapeTableName("7000000000"), "");
}

// The timer callback reaches the pad through padPtr, which is set only after the pad, built on
// these timers, exists.
TEST(HandwritingPad, SamplesEveryTickUntilTheTickAfterPenUp) {
  ManualClock clock;
  std::vector<int> fired;
  HandwritingPad* padPtr = nullptr;
  TimerSet timers(clock, [&](int id) { padPtr->OnTimer(id); });
  PadPoint pointer{10, 10};
  std::vector<std::string> logged;
  std::vector<WrittenStroke> written;
  int cleared = 0;
  HandwritingPad pad(timers, {[&] { return pointer; }, [&](const std::string& c) { logged.push_back(c); },
                              [&](const WrittenStroke& w) { written.push_back(w); }, [&] { ++cleared; }});
  padPtr = &pad;
  pad.SetPadSize(400, 400);
  pad.PenDown();
  // The pad samples on ticks, not at pen down, so after ticks 1 to 30 there are 30 samples, the
  // first at (15, 10).
  for (int t = 1; t <= 30; ++t) {
    pointer = {10 + 5 * t, 10};
    AdvanceTo(clock, timers, t * kPadSampleMs);
  }
  EXPECT_EQ(pad.samples().size(), 30u);
  pad.PenUp();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].name, "横");
  EXPECT_EQ(logged, std::vector<std::string>{"1000000000"});
  EXPECT_EQ(cleared, 1);
  // The ink reaches the character box: 400 pad pixels are 1024 box units.
  EXPECT_NEAR(written[0].ink.front().x, 15 * 1024.0 / 400, 1e-9);
  // The tick after pen up still samples, then the timer stops.
  AdvanceTo(clock, timers, 31 * kPadSampleMs);
  EXPECT_EQ(pad.samples().size(), 31u);
  EXPECT_FALSE(timers.IsRunning(kTimerPadSample));

  // A stroke held past ten seconds keeps its first thousand samples.
  pad.PenDown();
  AdvanceTo(clock, timers, clock.NowMs() + 12000);
  EXPECT_EQ(pad.samples().size(), static_cast<std::size_t>(kMaxPadSamples));
}

// KeypadCode also answers the variant names 横钩 and 卧钩 with their shared codes, which KeypadName
// turns back into 横撇 and 斜钩.
TEST(StrokeAnswers, KeypadCodesBothWays) {
  EXPECT_EQ(KeypadName("8"), "点");
  EXPECT_EQ(KeypadName("8968"), "横折钩");
  EXPECT_EQ(KeypadName("895635"), "横撇弯钩");
  EXPECT_EQ(KeypadName("8888"), "");
  EXPECT_EQ(KeypadCode("横"), "89");
  EXPECT_EQ(KeypadCode("横钩"), "895");
  EXPECT_EQ(KeypadCode("横折折折钩"), "895635");
  EXPECT_EQ(KeypadCode("卧钩"), "869");
  EXPECT_EQ(KeypadCode("无"), "");
}

// 横折 and 横折钩 stay apart because no rewrite turns one into the other.
TEST(StrokeAnswers, VariantNamesMatch) {
  struct Case {
    const char* given;
    const char* expected;
    bool match;
  } cases[] = {
      {"捺", "点", true},          {"点", "捺", false},        {"横撇", "横钩", true},  {"横钩", "横撇", true},
      {"横撇弯钩", "横折折折钩", true}, {"弯钩", "竖钩", true}, {"卧钩", "斜钩", true},  {"竖弯", "竖折", true},
      {"横", "竖", false},         {"横折", "横折钩", false},  {"竖弯钩", "竖弯钩", true},
  };
  for (const Case& c : cases) EXPECT_EQ(StrokeNamesMatch(c.given, c.expected), c.match) << c.given << c.expected;
}

ShapeLine Line(std::initializer_list<ShapePoint> points) { return ShapeLine(points); }

// A pupil's version of a line: resampled densely, with a small regular wobble.
ShapeLine Wobbly(const ShapeLine& line, double amplitude, double scale = 1.0) {
  ShapeLine r = ResampleLine(line, 60);
  const ShapePoint s = r.front();
  for (std::size_t i = 0; i < r.size(); ++i) {
    r[i] = {s.x + (r[i].x - s.x) * scale, s.y + (r[i].y - s.y) * scale};
    r[i].y += amplitude * std::sin(i * 1.3);
    r[i].x += amplitude * std::cos(i * 0.7);
  }
  return r;
}

// Lines are in character-box units; the refusals pinned are start for a reversed stroke, length
// for one about a third as long, and direction for a lost hook or a 竖.
TEST(StrokeShape, JudgesTheShapeAgainstTheMedian) {
  const ShapeLine heng = Line({{150, 450}, {870, 430}});
  const ShapeLine hengZheGou = Line({{200, 300}, {780, 300}, {760, 820}, {680, 760}});
  struct Case {
    const char* what;
    ShapeLine written;
    const ShapeLine& median;
    bool accepted;
    const char* refusal;
  } cases[] = {
      {"the same line, wobbling", Wobbly(heng, 6), heng, true, ""},
      {"the same line, a third longer", Wobbly(heng, 4, 1.3), heng, true, ""},
      {"a rising 提 for 横", Wobbly(Line({{200, 700}, {750, 380}}), 3), heng, false, ""},
      {"written right to left", Wobbly(Line({{870, 430}, {150, 450}}), 3), heng, false, "start"},
      {"far too short", Wobbly(Line({{150, 450}, {400, 445}}), 2), heng, false, "length"},
      {"横折钩 written as one", Wobbly(hengZheGou, 5), hengZheGou, true, ""},
      {"横折钩 without its hook", Wobbly(Line({{200, 300}, {780, 300}, {760, 820}}), 3), hengZheGou, false, "direction"},
      {"横折钩 with a longer 横", Wobbly(Line({{200, 300}, {880, 300}, {860, 820}, {780, 760}}), 5), hengZheGou, true, ""},
      {"a 竖 for 横折钩", Wobbly(Line({{200, 300}, {200, 1000}}), 3), hengZheGou, false, "direction"},
  };
  for (const Case& c : cases) {
    const ShapeVerdict v = JudgeShape(c.written, c.median);
    EXPECT_EQ(v.accepted, c.accepted) << c.what << ": " << v.refusal << " " << v.distance;
    // An empty refusal means the case checks acceptance only, as for the rising 提.
    if (*c.refusal) {
      EXPECT_EQ(v.refusal, c.refusal) << c.what;
    }
  }
}

// Shape means the table name was wrong or empty but the ink fits the median; without a median
// there is no shape judge.
TEST(StrokeShape, CombinedJudgeNamesWhichJudgeAccepted) {
  const ShapeLine heng = Line({{150, 450}, {870, 430}});
  const ShapeLine ink = Wobbly(heng, 3);
  EXPECT_EQ(JudgeWrittenStroke("横", ink, "横", &heng), StrokeJudge::Table);
  EXPECT_EQ(JudgeWrittenStroke("", ink, "横", &heng), StrokeJudge::Shape);
  EXPECT_EQ(JudgeWrittenStroke("提", ink, "横", &heng), StrokeJudge::Shape);
  EXPECT_EQ(JudgeWrittenStroke("提", ink, "横", nullptr), StrokeJudge::None);
  EXPECT_EQ(JudgeWrittenStroke("竖", Wobbly(Line({{500, 100}, {500, 900}}), 3), "横", &heng), StrokeJudge::None);
  // Nothing is expected (a character without stroke names): nothing is right.
  EXPECT_EQ(JudgeWrittenStroke("横", ink, "", &heng), StrokeJudge::None);
}

TEST(StrokeShape, ReadsTheMedianFile) {
  testing::ScratchFolder dir;
  const std::string path = dir.path() + "HanZiMedian.data";
  // GB18030 text: a character line, then its strokes split by | as space-separated x,y points;
  // CRLF and LF lines both read.
  ASSERT_TRUE(WriteFile(path, gbk::ToGb18030("十\r\n100,400 900,410|500,100 505,950\r\n人\n300,200 120,800|360,420 880,820\n")));
  StrokeMedians medians;
  medians.Reset(path);
  const auto shi = medians.Of("十");
  ASSERT_EQ(shi.size(), 2u);
  ASSERT_EQ(shi[1].size(), 2u);
  EXPECT_EQ(shi[1][1].x, 505);
  EXPECT_EQ(shi[1][1].y, 950);
  EXPECT_EQ(medians.Of("人").size(), 2u);
  EXPECT_TRUE(medians.Of("大").empty());
  // Resetting to a missing file drops what the earlier file loaded.
  medians.Reset(dir.path() + "missing.data");
  EXPECT_TRUE(medians.Of("十").empty());
}

}  // namespace
}  // namespace zintra
