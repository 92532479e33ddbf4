#include "render/lyrics_painter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zintra {

void LyricsStyle::SetOutline(double width, const QColor& color) {
  if (color.alpha() > 0 && width > 0)
    outline = QPen(color, width);
  else
    outline.reset();
}

void LyricsStyle::SetHighlightOutline(double width, const QColor& color) {
  if (color.alpha() > 0 && width > 0)
    highlightOutline = QPen(color, width);
  else
    highlightOutline.reset();
}

void LyricsStyle::SetShadow(const QColor& color) {
  if (color.alpha() > 0) {
    shadow = color;
    shadowOffset = 2;
  } else {
    shadow.reset();
    shadowOffset = 0;
  }
}

void LyricsStyle::SetSolidColour(const QColor& color) {
  QColor c = color;
  c.setAlpha(255);
  fill1 = fill2 = highlight1 = highlight2 = c;
  fillMode = 0;
  highlightMode = 0;
}

QFont LyricsFont(const QString& face, int pixelSize, bool bold) {
  QFont font(face);
  font.setPixelSize(std::max(pixelSize, 1));
  font.setBold(bold);
  if (!QFontDatabase::families().contains(face) && QFontInfo(font).family() != face) {
    // Substitutions count as the face being there; anything else takes the GUI font's face.
    if (QFont::substitutes(face).isEmpty()) font.setFamily(QGuiApplication::font().family());
  }
  return font;
}

int ClampPercent(int percent) { return std::clamp(percent, 0, 100); }

QColor FromColorRef(int colorRef) {
  return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

namespace {

QBrush BrushOf(const QColor& c1, const QColor& c2, int mode, const QRectF& box) {
  if (mode == 1 || mode == 2) {
    const double bottom = mode == 1 ? box.bottom() : box.top() + box.height() / 2;
    QLinearGradient g(QPointF(box.left(), box.top()), QPointF(box.left(), bottom));
    g.setColorAt(0, c1);
    g.setColorAt(1, c2);
    g.setSpread(QGradient::ReflectSpread);  // the lower half mirrors the upper one
    return QBrush(g);
  }
  return QBrush(c1);
}

}  // namespace

void PaintLyrics(QPainter& p, const QSize& size, const LyricsStyle& s, const QString& text,
                 int highlightPercent) {
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (text.isEmpty()) return;
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  const QFontMetricsF fm(s.font);
  const double w = fm.horizontalAdvance(text);
  const double h = fm.height();
  const double x = std::max(0.0, (size.width() - w) / 2);
  const double y = (size.height() - h) / 2;
  const QRectF box(x, y, std::min(w, double(size.width())), h);

  if (s.shadow) {
    QPainterPath shadowPath;
    shadowPath.addText(x + s.shadowOffset, y + s.shadowOffset + fm.ascent(), s.font, text);
    p.fillPath(shadowPath, *s.shadow);
  }
  QPainterPath path;
  path.addText(x, y + fm.ascent(), s.font, text);
  if (s.outline) p.strokePath(path, *s.outline);
  p.fillPath(path, BrushOf(s.fill1, s.fill2, s.fillMode, box));

  const int percent = ClampPercent(highlightPercent);
  if (percent > 0) {
    p.save();
    if (percent < 100) p.setClipRect(QRectF(x, y, w * percent / 100.0, h));
    if (s.highlightOutline) p.strokePath(path, *s.highlightOutline);
    p.fillPath(path, BrushOf(s.highlight1, s.highlight2, s.highlightMode, box));
    p.restore();
  }
}

}  // namespace zintra
