#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "kernel/command_ids.h"
#include "kernel/test_fakes.h"
#include "reading/desktop_subtitle.h"
#include "render/lyrics_painter.h"
#include "render/lyrics_window.h"

namespace zintra {
namespace {

// Columns of the picture that hold any pixel of `color` (within a small tolerance).
int ColumnsWith(const QImage& img, const QColor& color, int* firstX = nullptr, int* lastX = nullptr) {
  int count = 0, first = -1, last = -1;
  for (int x = 0; x < img.width(); ++x) {
    bool hit = false;
    for (int y = 0; y < img.height() && !hit; ++y) {
      const QColor c = img.pixelColor(x, y);
      hit = c.alpha() == 255 && std::abs(c.red() - color.red()) < 8 && std::abs(c.green() - color.green()) < 8 &&
            std::abs(c.blue() - color.blue()) < 8;
    }
    if (hit) {
      ++count;
      if (first < 0) first = x;
      last = x;
    }
  }
  if (firstX) *firstX = first;
  if (lastX) *lastX = last;
  return count;
}

QImage Paint(const LyricsStyle& s, const QString& text, int percent, QSize size = {800, 150}) {
  QImage img(size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  PaintLyrics(p, size, s, text, percent);
  return img;
}

LyricsStyle TwoColours() {
  LyricsStyle s;
  s.font = LyricsFont(QStringLiteral("Noto Sans CJK SC"), 60, false);
  s.fill1 = s.fill2 = QColor(0, 0, 255);
  s.fillMode = 0;
  s.highlight1 = s.highlight2 = QColor(0, 205, 0);
  s.highlightMode = 0;
  s.outline.reset();
  s.highlightOutline.reset();
  s.shadow.reset();
  return s;
}

TEST(LyricsPainter, HighlightCoversItsShareOfTheWidth) {
  const LyricsStyle s = TwoColours();
  const QString text = QStringLiteral("软件启动完成");
  int blueFirst, greenLast, unused;
  EXPECT_EQ(ColumnsWith(Paint(s, text, 0), QColor(0, 205, 0)), 0);
  const QImage half = Paint(s, text, 50);
  ColumnsWith(half, QColor(0, 0, 255), &blueFirst, &unused);
  ColumnsWith(half, QColor(0, 205, 0), &unused, &greenLast);
  // The highlight stops near the middle of the centred text; the fill shows to its right.
  EXPECT_GT(greenLast, 300);
  EXPECT_LT(greenLast, 500);
  EXPECT_GT(blueFirst, greenLast - 5);
  // 150 is drawn as 100: nothing of the fill colour remains.
  EXPECT_EQ(ColumnsWith(Paint(s, text, 150), QColor(0, 0, 255)), 0);
}

TEST(LyricsPainter, EmptyTextIsFullyTransparentAndWideTextStartsAtTheLeft) {
  const QImage empty = Paint(TwoColours(), QString(), 100);
  for (int x = 0; x < empty.width(); x += 7)
    for (int y = 0; y < empty.height(); y += 7) ASSERT_EQ(empty.pixelColor(x, y).alpha(), 0);
  int first, last;
  ColumnsWith(Paint(TwoColours(), QString(40, QChar(0x6C49)), 0, {400, 150}), QColor(0, 0, 255), &first, &last);
  EXPECT_LT(first, 10);
  EXPECT_EQ(last, 399);
}

TEST(LyricsPainter, OutlineShadowAndUnknownFace) {
  LyricsStyle s = TwoColours();
  s.SetShadow(QColor(0, 0, 0, 0));
  EXPECT_FALSE(s.shadow);
  EXPECT_EQ(s.shadowOffset, 0);
  s.SetShadow(QColor(0, 0, 0, 0x96));
  EXPECT_EQ(s.shadowOffset, 2);
  s.SetOutline(0, QColor(0, 0, 0));
  EXPECT_FALSE(s.outline);
  s.SetOutline(2, QColor(0, 0, 0));
  EXPECT_TRUE(s.outline);
  const QFont f = LyricsFont(QStringLiteral("没有这个字体"), 60, true);
  EXPECT_EQ(f.pixelSize(), 60);
  EXPECT_TRUE(f.bold());
  EXPECT_NE(f.family(), QStringLiteral("没有这个字体"));
  EXPECT_EQ(FromColorRef(0x1299FF), QColor(0xFF, 0x99, 0x12));
}

struct FakeSurface : SubtitleSurface {
  bool visible = false;
  int color = -1, size = -1;
  void SetSubtitleVisible(bool v) override { visible = v; }
  void ApplySubtitleLook(int c, int s) override { color = c; size = s; }
};

TEST(DesktopSubtitle, CommandsAndRules) {
  FakeSurface surface;
  DesktopSubtitle subtitle(surface);
  testing::RouterHost host;
  subtitle.RegisterCommands(host);
  CommandRouter& r = host.router;
  EXPECT_FALSE(r.State(ID_LYRICS_FONTCOLOR).enabled);  // colour only while shown
  r.Execute(ID_LYRICS);
  EXPECT_TRUE(surface.visible);
  EXPECT_TRUE(r.State(ID_LYRICS).checked);
  EXPECT_TRUE(r.State(ID_LYRICS_FONTCOLOR).enabled);
  r.Execute(ID_LYRICS_FONTCOLOR, CommandEvent{"", 0x00FF00});
  EXPECT_EQ(surface.color, 0x00FF00);
  r.Execute(ID_LYRICS_CHN);
  EXPECT_TRUE(r.State(ID_LYRICS_CHN).checked);
  EXPECT_FALSE(r.State(ID_LYRICS_ENGCHN).checked);
  r.Execute(ID_LYLIC_DEFAULT);
  EXPECT_EQ(subtitle.mode(), "EngChn");
  EXPECT_EQ(surface.color, 0x1299FF);
  EXPECT_EQ(surface.size, 60);
  r.Execute(ID_LYRICS);
  EXPECT_FALSE(surface.visible);
}

TEST(LyricsWindow, SitsAlongTheBottomAndKeepsItsPercentInRange) {
  CLyricsWindow w;
  EXPECT_EQ(w.height(), 150);
  w.SetText(QStringLiteral("你好"), 150);
  EXPECT_EQ(w.highlightPercent(), 100);
  w.SetText(QStringLiteral("你好"), -5);
  EXPECT_EQ(w.highlightPercent(), 0);
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(w.testAttribute(Qt::WA_TranslucentBackground));
}

}  // namespace
}  // namespace zintra
