#include "render/svg_path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zintra::render {
namespace {

std::vector<QPointF> Points(const QPainterPath& p) {
  std::vector<QPointF> pts;
  for (int i = 0; i < p.elementCount(); ++i) pts.push_back(p.elementAt(i));
  return pts;
}

TEST(SvgPath, RelativeDeltasDoNotDriftAwayFromTheRoundedPoints) {
  // Many steps of 0.4 units: summing rounded deltas would drift by 0.4 per step.
  QPainterPath p;
  p.moveTo(100.2, 100.2);
  for (int i = 1; i <= 50; ++i) p.lineTo(100.2 + 0.4 * i, 100.2 + 7.3 * i);
  p.lineTo(50, 600);
  p.closeSubpath();
  const auto back = ParseSvgPathData(WriteSvgPathData(p));
  ASSERT_TRUE(back);
  // Every point that survives is one of the original points rounded; the last point matches.
  std::vector<QPointF> rounded;
  for (const auto& q : Points(p)) rounded.emplace_back(std::lround(q.x()), std::lround(q.y()));
  for (const auto& q : Points(*back))
    EXPECT_NE(std::find(rounded.begin(), rounded.end(), q), rounded.end()) << q.x() << "," << q.y();
  EXPECT_EQ(Points(*back)[back->elementCount() - 2], QPointF(50, 600));
}

TEST(SvgPath, ShapesThatShareAnEdgeShareItAfterRounding) {
  const QPointF a(10.49, 20.51), b(300.5, 40.49);  // the shared cut, in floating point
  QPainterPath left, right;
  left.moveTo(0.3, 0.3);
  left.lineTo(a);
  left.lineTo(b);
  left.closeSubpath();
  right.moveTo(b);
  right.lineTo(a);
  right.lineTo(200.7, 500.2);
  right.closeSubpath();
  const auto l = ParseSvgPathData(WriteSvgPathData(left));
  const auto r = ParseSvgPathData(WriteSvgPathData(right));
  ASSERT_TRUE(l && r);
  EXPECT_EQ(Points(*l)[1], Points(*r)[1]);
  EXPECT_EQ(Points(*l)[2], Points(*r)[0]);
}

TEST(SvgPath, CurvesAndSeveralSubpathsSurvive) {
  QPainterPath p;
  p.moveTo(10, 10);
  p.cubicTo(100, 0, 200, 300, 300, 300);
  p.lineTo(10, 300);
  p.closeSubpath();
  p.moveTo(500, 500);
  p.lineTo(600, 500);
  p.lineTo(600, 600);
  p.closeSubpath();
  const std::string d = WriteSvgPathData(p);
  EXPECT_EQ(std::count(d.begin(), d.end(), 'z'), 2);
  const auto back = ParseSvgPathData(d);
  ASSERT_TRUE(back);
  EXPECT_EQ(Points(*back), Points(p));
}

TEST(SvgPath, ReaderAcceptsTheCommonCommandForms) {
  struct Case {
    const char* d;
    QRectF box;
  };
  const Case cases[] = {
      {"M10 10h20v20H10z", QRectF(10, 10, 20, 20)},
      {"m10,10 l20,0 0,20 -20,0 Z", QRectF(10, 10, 20, 20)},
      {"M0 0Q50 0 50 50T100 100L0 100z", QRectF(0, 0, 100, 100)},
      {"M0 0C0 0 100 0 100 50S100 100 0 100z", QRectF(0, 0, 100, 100)},
      {"M1e1 10L30 10 30 30z", QRectF(10, 10, 20, 20)},
  };
  for (const auto& c : cases) {
    const auto p = ParseSvgPathData(c.d);
    ASSERT_TRUE(p) << c.d;
    EXPECT_EQ(p->boundingRect(), c.box) << c.d;
  }
}

TEST(SvgPath, ReaderRefusesWhatItCannotDrawFaithfully) {
  for (const char* d : {"M0 0A10 10 0 0 1 20 20z", "10 10 20 20", "M0 0L10", "M0 0Lx 10", "M0 0z 5 5"})
    EXPECT_FALSE(ParseSvgPathData(d)) << d;
}

}  // namespace
}  // namespace zintra::render
