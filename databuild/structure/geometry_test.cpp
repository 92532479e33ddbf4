#include "structure/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace databuild::structure {
namespace {

// Fixture strokes in a 1024 box, y down. A component's model is the same shape drawn at full
// size, as the stroke data draws a component on its own.
Polyline Line(double x1, double y1, double x2, double y2) { return {{x1, y1}, {(x1 + x2) / 2, (y1 + y2) / 2}, {x2, y2}}; }

// Moves and scales a set of strokes from the full box into `into`.
std::vector<Polyline> Placed(const std::vector<Polyline>& model, Box into) {
  std::vector<Polyline> out;
  for (const auto& line : model) {
    Polyline p;
    for (const auto& pt : line)
      p.push_back({into.left + pt.x / 1024 * into.Width(), into.top + pt.y / 1024 * into.Height()});
    out.push_back(p);
  }
  return out;
}

// 十: a horizontal, then a vertical through it.
const std::vector<Polyline> kCross = {Line(100, 512, 924, 512), Line(512, 100, 512, 924)};
// 川-like: three verticals.
const std::vector<Polyline> kBars = {Line(200, 150, 200, 880), Line(512, 150, 512, 880), Line(820, 150, 820, 880)};
// 囗: left side, top-and-right turn, closing bottom.
const std::vector<Polyline> kFrame = {
    Line(100, 100, 100, 924), {{100, 100}, {924, 100}, {924, 924}}, Line(100, 924, 924, 924)};

// 力: a turn with a hook, then a long 撇 that ends far to the left, low down.
const std::vector<Polyline> kSweep = {{{350, 250}, {900, 250}, {880, 900}, {780, 950}},
                                      {{620, 60}, {560, 500}, {300, 850}, {-400, 1000}}};

std::vector<Polyline> Concat(std::vector<Polyline> a, const std::vector<Polyline>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(SplitStrokes, SplitsByLayoutAndShape) {
  const auto left = Placed(kBars, {50, 100, 450, 900});
  const auto right = Placed(kCross, {550, 100, 980, 900});
  const auto top = Placed(kCross, {100, 40, 900, 420});
  const auto bottom = Placed(kBars, {100, 520, 900, 980});
  const auto frame = Placed(kFrame, {60, 60, 960, 960});
  const auto inside = Placed(kCross, {300, 300, 720, 720});
  struct Case {
    const char* name;
    Arrangement arrangement;
    std::vector<Polyline> strokes;
    std::vector<ComponentShape> components;
    std::vector<std::vector<int>> groups;
  } cases[] = {
      {"left-right, written in order", Arrangement::LeftRight, Concat(left, right),
       {{3, kBars}, {2, kCross}}, {{1, 2, 3}, {4, 5}}},
      {"top-bottom, written in order", Arrangement::TopBottom, Concat(top, bottom),
       {{2, kCross}, {3, kBars}}, {{1, 2}, {3, 4, 5}}},
      // 国: two strokes of the frame, the inside, then the frame's closing stroke.
      {"enclosure closed last", Arrangement::Enclosure, {frame[0], frame[1], inside[0], inside[1], frame[2]},
       {{3, kFrame}, {2, kCross}}, {{1, 2, 5}, {3, 4}}},
      // 这: the inside is written before the frame that the decomposition names first.
      {"enclosure written inside first", Arrangement::Enclosure, Concat(inside, frame),
       {{3, kFrame}, {2, kCross}}, {{3, 4, 5}, {1, 2}}},
      // 功: the right component's long 撇 sweeps under the left one; where the bulk of the ink
      // lies still says left and right.
      {"left-right with a stroke reaching under the neighbour", Arrangement::LeftRight,
       Concat(Placed(kBars, {60, 250, 400, 700}), Placed(kSweep, {420, 100, 960, 960})),
       {{3, kBars}, {2, kSweep}}, {{1, 2, 3}, {4, 5}}},
      // Side by side, a component without stroke data of its own is placed by the layout.
      {"left-right, one component without a model", Arrangement::LeftRight, Concat(left, right),
       {{3, {}}, {2, kCross}}, {{1, 2, 3}, {4, 5}}},
  };
  for (const auto& c : cases) {
    const Split split = SplitStrokes(c.arrangement, c.strokes, c.components);
    EXPECT_EQ(split.leftOut, "") << c.name;
    EXPECT_EQ(split.groups, c.groups) << c.name;
  }
}

TEST(SplitStrokes, LeavesOutWhatItCannotSplitReliably) {
  const auto left = Placed(kBars, {50, 100, 450, 900});
  const auto right = Placed(kCross, {550, 100, 980, 900});
  const auto line = Placed({Line(100, 512, 924, 512)}, {100, 100, 900, 900});
  struct Case {
    const char* name;
    Arrangement arrangement;
    std::vector<Polyline> strokes;
    std::vector<ComponentShape> components;
    std::string reason;
  } cases[] = {
      {"stroke counts do not add up", Arrangement::LeftRight, Concat(left, right),
       {{3, kBars}, {3, kBars}}, kCountsDiffer},
      // The right half is two bars, not a cross: no assignment makes both look like themselves.
      {"shapes fit no assignment", Arrangement::LeftRight,
       Concat(left, {Placed(kBars, {550, 100, 980, 900})[0], Placed(kBars, {550, 100, 980, 900})[1]}),
       {{3, kBars}, {2, kCross}}, kNoFit},
      // The bars stand on the right, but the decomposition puts them on the left.
      {"components in the wrong places", Arrangement::LeftRight,
       Concat(Placed(kCross, {50, 100, 450, 900}), Placed(kBars, {550, 100, 980, 900})),
       {{3, kBars}, {2, kCross}}, kNoFit},
      // Two identical one-stroke components in a free arrangement: either order fits.
      {"two assignments fit alike", Arrangement::Free, {line[0], Placed({Line(100, 512, 924, 512)}, {100, 600, 900, 900})[0]},
       {{1, {Line(100, 512, 924, 512)}}, {1, {Line(100, 512, 924, 512)}}}, kAmbiguous},
      // Without a layout to place it, a component without a model is only accepted beside
      // others that are found closely; here there is no other.
      {"nothing places a component without a model", Arrangement::Free, Concat(left, right),
       {{3, {}}, {2, {}}}, kNoFit},
  };
  for (const auto& c : cases) {
    const Split split = SplitStrokes(c.arrangement, c.strokes, c.components);
    EXPECT_EQ(split.leftOut, c.reason) << c.name;
    EXPECT_TRUE(split.groups.empty()) << c.name;
  }
}

TEST(ShapeDistance, IgnoresPlacementAndSquashButNotShape) {
  EXPECT_NEAR(ShapeDistance(Placed(kCross, {600, 100, 900, 900}), kCross), 0.0, 1e-9);
  EXPECT_GT(ShapeDistance(Placed(kBars, {0, 0, 1024, 1024}), {kBars[2], kBars[1], kBars[0]}), 0.3);
  // A stroke written the other way round is a different stroke.
  EXPECT_GT(ShapeDistance({Line(924, 512, 100, 512)}, {Line(100, 512, 924, 512)}), 0.3);
  EXPECT_TRUE(std::isinf(ShapeDistance(kBars, kCross)));
}

TEST(Resample, SpacesPointsEvenlyAlongTheLine) {
  const Polyline p = Resample({{0, 0}, {10, 0}, {10, 30}}, 5);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_NEAR(p[1].x, 10, 1e-9);  // a quarter of 40 is the corner
  EXPECT_NEAR(p[1].y, 0, 1e-9);
  EXPECT_NEAR(p[2].y, 10, 1e-9);
  EXPECT_NEAR(p[4].y, 30, 1e-9);
}

TEST(CandidateAssignments, CoverSequentialAndInterruptedOrders) {
  const auto strokes = Concat(Placed(kFrame, {0, 0, 1024, 1024}), kCross);
  const auto all = CandidateAssignments({3, 2}, strokes);
  auto has = [&](std::vector<int> owner) { return std::find(all.begin(), all.end(), owner) != all.end(); };
  EXPECT_TRUE(has({0, 0, 0, 1, 1}));
  EXPECT_TRUE(has({0, 0, 1, 1, 0}));
  EXPECT_TRUE(has({1, 1, 0, 0, 0}));
  EXPECT_FALSE(has({0, 1, 0, 1, 0}));  // no component is cut into more than two runs
  for (const auto& owner : all) EXPECT_EQ(std::count(owner.begin(), owner.end(), 1), 2);
}

}  // namespace
}  // namespace databuild::structure
