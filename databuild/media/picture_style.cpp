#include "media/picture_style.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace databuild::media {

QImage NewPicture(QSize size, const QColor& background) {
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(background);
  return img;
}

void PreparePainter(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QTransform GlyphTransform(const QRectF& cell) {
  constexpr double kFill = 0.94;  // the set's glyphs keep their own margin inside the box
  const double scale = std::min(cell.width(), cell.height()) * kFill / 1024.0;
  QTransform t;
  t.translate(cell.center().x() - 512 * scale, cell.center().y() - 512 * scale);
  t.scale(scale, scale);
  return t;
}

void FillGlyph(QPainter& painter, const QPainterPath& glyph, const QRectF& cell, const QColor& ink) {
  painter.save();
  painter.setTransform(GlyphTransform(cell), true);
  painter.fillPath(glyph, ink);
  painter.restore();
}

void DrawCharacterGrid(QPainter& painter, const QRectF& cell, const QColor& line, bool diagonals) {
  painter.save();
  const double unit = cell.width() / 128.0;  // line widths scale with the picture
  const double frame = std::max(1.0, 2.0 * unit);
  QPen solid(line, frame);
  solid.setJoinStyle(Qt::MiterJoin);
  painter.setPen(solid);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(cell.adjusted(frame / 2, frame / 2, -frame / 2, -frame / 2));
  QPen dashed(line, std::max(1.0, unit));
  dashed.setDashPattern({4, 3});
  painter.setPen(dashed);
  const QPointF c = cell.center();
  painter.drawLine(QPointF(cell.left() + frame, c.y()), QPointF(cell.right() - frame, c.y()));
  painter.drawLine(QPointF(c.x(), cell.top() + frame), QPointF(c.x(), cell.bottom() - frame));
  if (diagonals) {
    const QRectF in = cell.adjusted(frame, frame, -frame, -frame);
    painter.drawLine(in.topLeft(), in.bottomRight());
    painter.drawLine(in.topRight(), in.bottomLeft());
  }
  painter.restore();
}

PinyinLines PinyinLineLayout(const QRectF& area) {
  // Three equal bands: ascenders and tone marks, the small letters, descenders.
  const double band = area.height() * 0.27;
  const double top = area.top() + (area.height() - 3 * band) / 2;
  return {top, top + band, top + 2 * band, top + 3 * band};
}

void DrawPinyinLines(QPainter& painter, const QRectF& area, const QColor& line) {
  const PinyinLines l = PinyinLineLayout(area);
  painter.save();
  painter.setPen(QPen(line, std::max(1.0, area.height() / 95.0)));
  for (double y : {l.top, l.xHeightTop, l.baseline, l.bottom})
    painter.drawLine(QPointF(area.left(), std::round(y) + 0.5), QPointF(area.right(), std::round(y) + 0.5));
  painter.restore();
}

namespace {

// The picture with colours rounded to `step` per channel, as palette indexes; a null image when
// more than 256 colours remain. Antialiased drawing in a few inks blends along a few lines of
// colours, so rounding by 4 or 8 (invisible) nearly always fits a palette.
QImage ToPalette(const QImage& argb, int step) {
  QImage out(argb.size(), QImage::Format_Indexed8);
  QList<QRgb> table;
  std::unordered_map<QRgb, int> index;
  QRgb lastPixel = 0;
  int lastIndex = -1;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    uchar* line = out.scanLine(y);
    for (int x = 0; x < argb.width(); ++x) {
      if (lastIndex >= 0 && in[x] == lastPixel) {  // runs of paper and ink are the common case
        line[x] = static_cast<uchar>(lastIndex);
        continue;
      }
      auto round = [step](int v) { return std::min(255, (v + step / 2) / step * step); };
      const int a = round(qAlpha(in[x]));
      const QRgb key = a == 0 ? 0 : qRgba(round(qRed(in[x])), round(qGreen(in[x])), round(qBlue(in[x])), a);
      auto it = index.find(key);
      if (it == index.end()) {
        if (table.size() == 256) return {};
        it = index.emplace(key, static_cast<int>(table.size())).first;
        table.push_back(key);
      }
      line[x] = static_cast<uchar>(it->second);
      lastPixel = in[x];
      lastIndex = it->second;
    }
  }
  out.setColorTable(table);
  return out;
}

}  // namespace

std::string EncodePng(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  QImage indexed = ToPalette(argb, 4);
  if (indexed.isNull()) indexed = ToPalette(argb, 8);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  (indexed.isNull() ? argb : indexed).save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace databuild::media
