/*
 * Checks the y flip on an outline with curves, and when the JSON parser accepts or refuses a
 * document.
 */
#include "stroke_data.h"

#include <gtest/gtest.h>

namespace databuild {
namespace {

TEST(StrokeData, OutlineIsFlippedIntoTheYDownFrame) {
  // Every y is given upwards; after Flip, 800 becomes 100, 700 becomes 200 and the lowest control
  // points at 650 become 250.
  const QPainterPath p = ParseStrokeOutline("M 100 800 L 200 800 Q 250 750 200 700 C 150 650 120 650 100 700 Z");
  const QRectF box = p.boundingRect();
  EXPECT_NEAR(box.left(), 100, 1e-9);
  EXPECT_NEAR(box.top(), 100, 1e-9);    // y 800 up is 100 down
  EXPECT_NEAR(p.controlPointRect().bottom(), 900 - 650, 1e-9);
  EXPECT_GT(box.bottom(), 200);  // the curve dips below y 700 up, short of its control points
  EXPECT_LT(box.bottom(), 250);
  EXPECT_TRUE(p.contains(QPointF(150, 150)));
}

TEST(StrokeData, JsonWithMismatchedListsIsRefused) {
  // The median point (10, 10) up must come out as (10, 890) down, and radStrokes [0] must be kept
  // as given.
  auto ok = ParseStrokeJson(R"({"strokes":["M 0 0 L 10 0 L 10 10 Z"],"medians":[[[0,0],[10,10]]],"radStrokes":[0]})");
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->strokeCount(), 1u);
  EXPECT_EQ(ok->medians[0][1], QPointF(10, 890));
  EXPECT_EQ(ok->radicalStrokes, std::vector<int>{0});
  // One stroke against an empty medians list is refused, as is text that is not a JSON object.
  EXPECT_FALSE(ParseStrokeJson(R"({"strokes":["M 0 0 Z"],"medians":[]})").has_value());
  EXPECT_FALSE(ParseStrokeJson("not json").has_value());
}

}  // namespace
}  // namespace databuild
