#pragma once
// Shared by the media tests: a GUI application for fonts and painting, pixel coverage of cut
// shapes, the arc-length position of a point along a centre line, and the check that a movie's
// parts draw its strokes.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <string>
#include <vector>

#include "render/stroke_movie.h"
#include "stroke_data.h"

namespace databuild::media::testing {

inline void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "databuild_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit, Qt's own globals may already be gone.
  new QGuiApplication(argc, argv);
}

struct Coverage {
  long shape = 0;    // pixels of the shape
  long gap = 0;      // pixels of the shape in no part
  long overlap = 0;  // pixels in two parts or more
  long stray = 0;    // pixels of a part outside the shape
};

// Without antialiasing, so every pixel is in or out: shared edges then count once.
inline Coverage MeasureCoverage(const QPainterPath& shape, const std::vector<QPainterPath>& parts) {
  const QRect box = shape.boundingRect().toAlignedRect().adjusted(-4, -4, 4, 4);
  QImage count(box.size(), QImage::Format_ARGB32_Premultiplied), inside(box.size(), QImage::Format_ARGB32_Premultiplied);
  count.fill(0);
  inside.fill(0);
  {
    QPainter p(&count);
    p.translate(-box.topLeft());
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (const auto& part : parts) p.fillPath(part, QColor(1, 1, 1, 1));
  }
  {
    QPainter p(&inside);
    p.translate(-box.topLeft());
    p.fillPath(shape, Qt::white);
  }
  Coverage c;
  for (int y = 0; y < box.height(); ++y)
    for (int x = 0; x < box.width(); ++x) {
      const int n = qAlpha(count.pixel(x, y));
      const bool in = qAlpha(inside.pixel(x, y)) > 0;
      c.shape += in;
      c.gap += in && n == 0;
      c.overlap += n >= 2;
      c.stray += !in && n > 0;
    }
  return c;
}

// Arc length along the polyline of the point on it nearest to p.
inline double ArcPosition(const std::vector<QPointF>& line, QPointF p) {
  double best = 1e18, at = 0, run = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const QPointF a = line[i - 1], d = line[i] - a;
    const double len = std::hypot(d.x(), d.y());
    if (len == 0) continue;
    const double t = std::clamp(((p - a).x() * d.x() + (p - a).y() * d.y()) / (len * len), 0.0, 1.0);
    const QPointF q = a + d * t;
    const double dist = std::hypot(p.x() - q.x(), p.y() - q.y());
    if (dist < best) best = dist, at = run + t * len;
    run += len;
  }
  return at;
}

// Centre of the pixels of a shape.
inline QPointF Centroid(const QPainterPath& shape) {
  const QRect box = shape.boundingRect().toAlignedRect();
  if (box.isEmpty()) return {};
  QImage img(box.size(), QImage::Format_Grayscale8);
  img.fill(0);
  QPainter p(&img);
  p.translate(-box.topLeft());
  p.fillPath(shape, Qt::white);
  p.end();
  double sx = 0, sy = 0, n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y).value() > 0) sx += x, sy += y, ++n;
  return n ? QPointF(box.left() + sx / n, box.top() + sy / n) : QPointF();
}

// The movie has the strokes of the data, and the parts of each follow its centre line in
// writing order and together cover its outline with neither holes nor more than a seam of
// overlap.
inline void ExpectPartsCoverStrokes(const zintra::render::StrokeMovie& movie, const StrokeData& data,
                                    const std::string& ch) {
  ASSERT_EQ(movie.StrokeCount(), static_cast<int>(data.strokeCount())) << ch;
  for (std::size_t s = 0; s < data.strokeCount(); ++s) {
    std::vector<QPainterPath> parts;
    double last = -1e9;
    for (int p = 0; p < zintra::render::kPartsPerStroke; ++p) {
      const auto* e = movie.Find(zintra::render::PartElementId(static_cast<int>(s) + 1, p));
      ASSERT_TRUE(e) << ch << " " << s << " " << p;
      parts.push_back(e->path);
      if (e->path.isEmpty()) continue;
      const double at = ArcPosition(data.medians[s], Centroid(e->path));
      EXPECT_GT(at, last - 4) << ch << " stroke " << s + 1 << " part " << p;
      last = at;
    }
    const auto c = MeasureCoverage(data.outlines[s], parts);
    EXPECT_LT(c.gap, c.shape / 100 + 20) << ch << " stroke " << s + 1;
    EXPECT_LT(c.overlap, c.shape / 500 + 5) << ch << " stroke " << s + 1;
  }
}

}  // namespace databuild::media::testing

namespace databuild::media::testing {

// Walks the MPEG audio frames of an MP3 (after an optional ID3v2 tag) and returns the seconds
// they play; -1 when the bytes are not a clean sequence of Layer III frames to the end.
inline double Mp3Seconds(const std::string& mp3) {
  std::size_t pos = 0;
  if (mp3.size() >= 10 && mp3.compare(0, 3, "ID3") == 0) {
    const auto b = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(mp3[i]) & 0x7f); };
    pos = 10 + (b(6) << 21 | b(7) << 14 | b(8) << 7 | b(9));
  }
  static const int kRate1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const int kRate2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static const int kHz[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  double seconds = 0;
  int frames = 0;
  while (pos + 4 <= mp3.size()) {
    const auto* h = reinterpret_cast<const unsigned char*>(mp3.data() + pos);
    if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0) return -1;
    const int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3, rateIndex = h[2] >> 4, hzIndex = (h[2] >> 2) & 3;
    if (version == 1 || layer != 1 || rateIndex == 0 || rateIndex == 15 || hzIndex == 3) return -1;
    const int hz = kHz[version][hzIndex];
    const int kbps = version == 3 ? kRate1[rateIndex] : kRate2[rateIndex];
    const int samples = version == 3 ? 1152 : 576;
    const std::size_t length = static_cast<std::size_t>(samples / 8 * kbps * 1000 / hz + ((h[2] >> 1) & 1));
    pos += length;
    seconds += static_cast<double>(samples) / hz;
    ++frames;
  }
  return pos == mp3.size() && frames > 0 ? seconds : -1;
}

}  // namespace databuild::media::testing
