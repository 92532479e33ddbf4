#pragma once
// A tiny stroke movie for the player's tests: stroke 1 is a bar across the upper half cut into
// ten slices left to right, stroke 2 the same across the lower half; "1001" covers both bars
// and "1003" is a small square in the top left corner.
#include <QFile>
#include <gtest/gtest.h>

#include <string>

#include "render/stroke_movie.h"

namespace zintra::render::testing {

inline QPainterPath Rect(double x, double y, double w, double h) {
  QPainterPath p;
  p.addRect(x, y, w, h);
  return p;
}

// The centre of part `part` of stroke `stroke` (1 or 2) in movie units.
inline QPointF PartCentre(int stroke, int part) { return {140.0 + 80 * part, stroke == 1 ? 200.0 : 700.0}; }

inline StrokeMovie TinyMovie(int strokes = 2) {
  StrokeMovie m;
  m.elements.push_back({kGridId, Rect(0, 0, 50, 50), QColor(207, 207, 207)});
  m.elements.push_back({kWholeCharacterId, Rect(100, 100, 800, 800), QColor(0, 0, 0)});
  for (int s = 1; s <= strokes; ++s)
    for (int p = 0; p < kPartsPerStroke; ++p) {
      const QPointF c = PartCentre(s, p);
      m.elements.push_back({PartElementId(s, p), Rect(c.x() - 40, c.y() - 100, 80, 200), QColor(0, 0, 0)});
    }
  return m;
}

inline void WriteMovie(const QString& path, const StrokeMovie& movie) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  const std::string svg = WriteStrokeMovie(movie);
  f.write(svg.data(), qint64(svg.size()));
}

}  // namespace zintra::render::testing
