#include "media/stroke_parts.h"

#include <gtest/gtest.h>

#include "build_context.h"
#include "media/glyph_source.h"
#include "media/media_test_support.h"
#include "stroke_data.h"

namespace databuild::media {
namespace {

using testing::ArcPosition;
using testing::Centroid;
using testing::MeasureCoverage;

// A band around a polyline, as a closed outline.
QPainterPath Band(const std::vector<QPointF>& line, double halfWidth) {
  QPainterPathStroker stroker;
  stroker.setWidth(2 * halfWidth);
  stroker.setJoinStyle(Qt::MiterJoin);
  stroker.setCapStyle(Qt::SquareCap);
  QPainterPath centre(line.front());
  for (std::size_t i = 1; i < line.size(); ++i) centre.lineTo(line[i]);
  QPainterPath band = stroker.createStroke(centre).simplified();
  band.setFillRule(Qt::WindingFill);
  return band;
}

void ExpectCoveredInOrder(const QPainterPath& outline, const std::vector<QPointF>& median, const std::string& what) {
  const auto parts = CutStroke(outline, median, 10);
  ASSERT_EQ(parts.size(), 10u) << what;
  const auto c = MeasureCoverage(outline, parts);
  // Edges of the flattened outline differ from the curved one by a pixel here and there.
  EXPECT_LT(c.gap, c.shape / 100 + 20) << what;
  EXPECT_LT(c.overlap, c.shape / 500 + 5) << what;
  EXPECT_LT(c.stray, c.shape / 100 + 20) << what;
  double last = -1e9;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (parts[k].isEmpty()) continue;
    const double at = ArcPosition(median, Centroid(parts[k]));
    EXPECT_GT(at, last - 4) << what << " part " << k;
    last = at;
  }
}

TEST(StrokeParts, BentStrokesAreCutWithoutGapsOrOverlapsInWritingOrder) {
  struct Case {
    const char* what;
    std::vector<QPointF> line;
  };
  const Case cases[] = {
      {"straight", {{100, 500}, {900, 500}}},
      {"right angle", {{100, 200}, {700, 200}, {700, 900}}},
      {"sharp hook", {{500, 100}, {500, 800}, {380, 700}}},
      // A very short stretch between two bends: the bisectors of the bends cross in the band.
      {"short stretch", {{100, 300}, {600, 300}, {630, 330}, {630, 900}}},
      {"zigzag", {{100, 100}, {400, 300}, {150, 500}, {450, 700}, {200, 900}}},
  };
  for (const auto& c : cases) ExpectCoveredInOrder(Band(c.line, 40), c.line, c.what);
}

TEST(StrokeParts, ACentreLineThatStopsShortStillCoversTheStroke) {
  // The data set has strokes whose centre line ends well inside the outline.
  const std::vector<QPointF> full = {{300, 100}, {300, 700}, {500, 550}};
  const auto parts = CutStroke(Band(full, 40), {{300, 100}, {300, 500}}, 10);
  const auto c = MeasureCoverage(Band(full, 40), parts);
  EXPECT_LT(c.gap, c.shape / 100);
  EXPECT_LT(c.overlap, c.shape / 500 + 5);
}

TEST(StrokeParts, DegenerateInputGivesTenPartsAndNoCrash) {
  QPainterPath dot;
  dot.addEllipse(QPointF(500, 500), 30, 20);
  for (const auto& median : {std::vector<QPointF>{}, std::vector<QPointF>{{500, 500}}, std::vector<QPointF>{{500, 500}, {500, 500}}}) {
    const auto parts = CutStroke(dot, median, 10);
    ASSERT_EQ(parts.size(), 10u);
    EXPECT_LT(MeasureCoverage(dot, parts).gap, 30);
  }
  EXPECT_EQ(CutStroke(QPainterPath(), {{0, 0}, {10, 10}}, 10).size(), 10u);
}

TEST(StrokeParts, RealStrokesOfCommonCharactersAreCovered) {
  testing::EnsureGuiApplication();
  BuildContext ctx;
  ctx.npmDir = ZINTRA_DEFAULT_NPM_DIR;
  for (const char* ch : {"好", "国", "我", "的", "氵", "乙", "心", "暮", "钠"}) {
    const auto data = LoadStrokeData(ctx, ch);
    ASSERT_TRUE(data) << ch;
    for (std::size_t s = 0; s < data->strokeCount(); ++s)
      ExpectCoveredInOrder(Clockwise(data->outlines[s]), data->medians[s], std::string(ch) + " stroke " + std::to_string(s + 1));
  }
}

// The player draws every edge of a part with its gap outline, so an edge that leaves the stroke
// shows as a hairline beside it even when the part's fill is right.
void ExpectEdgesOnTheStroke(const QPainterPath& outline, const std::vector<QPointF>& median, const std::string& what) {
  const auto parts = CutStroke(outline, median, 10);
  for (std::size_t k = 0; k < parts.size(); ++k)
    for (const QPolygonF& poly : parts[k].toSubpathPolygons())
      for (int i = 0; i + 1 < poly.size(); ++i)
        for (double t : {0.25, 0.5, 0.75}) {
          const QPointF p = poly[i] + (poly[i + 1] - poly[i]) * t;
          ASSERT_TRUE(outline.intersects(QRectF(p.x() - 1.5, p.y() - 1.5, 3, 3)))
              << what << " part " << k << ": an edge passes " << p.x() << "," << p.y() << " off the stroke";
        }
}

TEST(StrokeParts, NoEdgeOfAPartRunsOutsideTheStroke) {
  // A hook whose end comes back beside its own stem: the cap after the pen lifts reaches across
  // the white between them.
  const std::vector<QPointF> hook = {{300, 100}, {300, 800}, {395, 800}, {395, 560}};
  ExpectEdgesOnTheStroke(Band(hook, 40), hook, "hook");

  testing::EnsureGuiApplication();
  BuildContext ctx;
  ctx.npmDir = ZINTRA_DEFAULT_NPM_DIR;
  for (const char* ch : {"我", "代", "戈", "心", "乙", "钠"}) {
    const auto data = LoadStrokeData(ctx, ch);
    ASSERT_TRUE(data) << ch;
    for (std::size_t s = 0; s < data->strokeCount(); ++s)
      ExpectEdgesOnTheStroke(Clockwise(data->outlines[s]), data->medians[s], std::string(ch) + " stroke " + std::to_string(s + 1));
  }
}

}  // namespace
}  // namespace databuild::media
