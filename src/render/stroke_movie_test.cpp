#include "render/stroke_movie.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace zintra::render {
namespace {

QPainterPath Box(double x, double y, double w, double h) {
  QPainterPath p;
  p.addRect(x, y, w, h);
  return p;
}

// Pixels covered when the element is painted: compares shapes, not their element lists.
QImage Paint(const QPainterPath& path) {
  QImage img(256, 256, QImage::Format_Grayscale8);
  img.fill(0);
  QPainter painter(&img);
  painter.scale(0.25, 0.25);
  painter.fillPath(path, Qt::white);
  return img;
}

TEST(StrokeMovie, ElementIdsMatchThePlayersRequests) {
  EXPECT_EQ(PartElementId(7, 3), "073");
  EXPECT_EQ(PartElementId(12, 9), "129");
  EXPECT_EQ(PartElementId(12, 10), "1210");
  EXPECT_EQ(PartElementId(7, 10), "0710");  // a request beyond part 9 names no element
}

TEST(StrokeMovie, RoundTripKeepsOrderColoursAndShapes) {
  StrokeMovie m;
  m.elements.push_back({kGridId, Box(0, 0, 1024, 4), QColor(207, 207, 207)});
  QPainterPath whole = Box(100, 100, 300, 60);
  whole.addPath(Box(200, 50, 60, 500));  // overlapping strokes stay filled under non-zero
  whole.setFillRule(Qt::WindingFill);
  m.elements.push_back({kWholeCharacterId, whole, QColor(204, 204, 204)});
  for (int p = 0; p < kPartsPerStroke; ++p)
    m.elements.push_back({PartElementId(1, p), Box(100 + 30 * p, 100, 30, 60), QColor(0, 0, 0)});
  m.elements.push_back({PartElementId(2, 0), Box(200, 50, 60, 500), QColor(10, 20, 30, 128)});

  const std::string svg = WriteStrokeMovie(m);
  const auto back = ReadStrokeMovie(svg);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->elements.size(), m.elements.size());
  for (std::size_t i = 0; i < m.elements.size(); ++i) {
    const auto& a = m.elements[i];
    const auto& b = back->elements[i];
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.fill.rgb(), b.fill.rgb()) << a.id;
    EXPECT_NEAR(a.fill.alpha(), b.fill.alpha(), 1) << a.id;
    EXPECT_EQ(Paint(a.path), Paint(b.path)) << a.id;
  }
  EXPECT_EQ(back->StrokeCount(), 2);
  ASSERT_TRUE(back->Find("015"));
  EXPECT_FALSE(back->Find("0110"));
  // Written again, the document is the same text: nothing is lost or invented on the way.
  EXPECT_EQ(WriteStrokeMovie(*back), svg);
}

TEST(StrokeMovie, ReaderRefusesDocumentsThatAreNotMovies) {
  const std::string ok = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1024 1024\">"
                         "<path id=\"1003\" fill=\"#cfcfcf\" d=\"M0 0h10v10z\"/></svg>";
  ASSERT_TRUE(ReadStrokeMovie(ok));
  const char* bad[] = {
      "",
      "<html><path id=\"1\" d=\"M0 0h1v1z\"/></html>",
      "<svg viewBox=\"0 0 100 100\"><path id=\"1\" d=\"M0 0h1v1z\"/></svg>",
      "<svg viewBox=\"0 0 1024 1024\"><path d=\"M0 0h1v1z\"/></svg>",
      "<svg viewBox=\"0 0 1024 1024\"><path id=\"1\" d=\"M0 0A1 1 0 0 0 5 5z\"/></svg>",
      "<svg viewBox=\"0 0 1024 1024\"><path id=\"1\" fill=\"nocolour\" d=\"M0 0h1v1z\"/></svg>",
      "<svg viewBox=\"0 0 1024 1024\"><path id=\"1\" d=\"M0 0h1v1z\"/>",
  };
  for (const char* doc : bad) EXPECT_FALSE(ReadStrokeMovie(doc)) << doc;
}

TEST(StrokeMovie, AnEmptyMovieIsAMovie) {
  const auto m = ReadStrokeMovie(WriteStrokeMovie({}));
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->elements.empty());
  EXPECT_EQ(m->StrokeCount(), 0);
}

}  // namespace
}  // namespace zintra::render
