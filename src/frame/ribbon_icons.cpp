#include "frame/ribbon_icons.h"

#include <QFont>
#include <QIconEngine>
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

// A glyph tile drawn when it is first shown: the ribbon has a hundred buttons, most of them on
// pages not yet opened, and drawing them all would hold up the window's start.
class GlyphIconEngine : public QIconEngine {
 public:
  GlyphIconEngine(const QString& glyph, const QColor& color, int size) : glyph_(glyph), color_(color), size_(size) {}

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return QSize(size_, size_).scaled(size.boundedTo(QSize(size_, size_)), Qt::KeepAspectRatio);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    const bool off = mode == QIcon::Disabled;
    const qreal dpr = scale > 1.0 ? 2.0 : 1.0;
    QPixmap& tile = off ? disabled_ : (dpr > 1.0 ? sharp_ : normal_);
    // Disabled elements fade to grey instead of Qt's heavy stipple.
    if (tile.isNull()) tile = Tile(glyph_, off ? QColor(190, 194, 200) : color_, size_, off ? 1.0 : dpr);
    const QSize wanted = actualSize(size, mode, state) * tile.devicePixelRatio();
    if (wanted.isEmpty() || wanted == tile.size()) return tile;
    QPixmap smaller = tile.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    smaller.setDevicePixelRatio(tile.devicePixelRatio());
    return smaller;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap pm = scaledPixmap(rect.size(), mode, state, painter->device()->devicePixelRatioF());
    painter->drawPixmap(rect, pm);
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(size_, size_)}; }
  QIconEngine* clone() const override { return new GlyphIconEngine(*this); }

 private:
  QString glyph_;
  QColor color_;
  int size_;
  QPixmap normal_, sharp_, disabled_;
};

}  // namespace

QIcon GlyphIcon(const QString& glyph, const QColor& color, int size) {
  return QIcon(new GlyphIconEngine(glyph, color, size));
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
