#include "frame/ribbon_icons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zintra {
namespace {

QPixmap Tile(const QString& glyph, const QColor& color, int size, qreal dpr) {
  QPixmap pm(QSize(size, size) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF r(1, 1, size - 2, size - 2);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, color.lighter(125));
  g.setColorAt(1, color.darker(112));
  QPainterPath path;
  path.addRoundedRect(r, size * 0.24, size * 0.24);
  p.fillPath(path, g);
  p.setPen(QPen(color.darker(130), 1));
  p.drawPath(path);
  // A soft gloss on the upper half.
  QPainterPath gloss;
  gloss.addRoundedRect(QRectF(r.left() + 2, r.top() + 2, r.width() - 4, r.height() * 0.45), size * 0.2, size * 0.2);
  p.fillPath(gloss, QColor(255, 255, 255, 45));
  QFont f(QStringLiteral("LXGW WenKai"));
  f.setPixelSize(int(size * 0.62));
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0, 0, 0, 60));
  p.drawText(r.translated(1, 1.5), Qt::AlignCenter, glyph);
  p.setPen(Qt::white);
  p.drawText(r, Qt::AlignCenter, glyph);
  return pm;
}

}  // namespace

QIcon GlyphIcon(const QString& glyph, const QColor& color, int size) {
  QIcon icon;
  icon.addPixmap(Tile(glyph, color, size, 1.0));
  icon.addPixmap(Tile(glyph, color, size, 2.0));
  // Disabled elements fade to grey instead of Qt's heavy stipple.
  QPixmap off = Tile(glyph, QColor(190, 194, 200), size, 1.0);
  icon.addPixmap(off, QIcon::Disabled);
  return icon;
}

QIcon ColourIcon(const QString& glyph, const QColor& tile, const QColor& chosen, int size) {
  QPixmap pm = Tile(glyph, tile, size, 1.0);
  {
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(chosen);
    p.drawRoundedRect(QRectF(size * 0.16, size * 0.74, size * 0.68, size * 0.16), 3, 3);
  }
  QIcon icon(pm);
  icon.addPixmap(Tile(glyph, QColor(190, 194, 200), size, 1.0), QIcon::Disabled);
  return icon;
}

QColor CategoryColor(const QString& c) {
  if (c == QStringLiteral("目录")) return QColor("#f0a020");
  if (c == QStringLiteral("学习")) return QColor("#2f9e6e");
  if (c == QStringLiteral("练习")) return QColor("#16a2b8");
  if (c == QStringLiteral("游戏")) return QColor("#9b59b6");
  if (c == QStringLiteral("考试")) return QColor("#d9534f");
  if (c == QStringLiteral("语音")) return QColor("#3a87d6");
  if (c == QStringLiteral("书写")) return QColor("#e8833a");
  if (c == QStringLiteral("阅读")) return QColor("#4f7cac");
  return QColor("#56708f");
}

}  // namespace zintra
