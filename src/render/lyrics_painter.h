#pragma once
// How the desktop subtitle window draws its one line: text paths with outline, shadow, a
// gradient fill and a highlighted share of the width.
#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>
#include <optional>

class QPainter;
class QSize;

namespace zintra {

struct LyricsStyle {
  QColor fill1{0xFF, 0x00, 0x00}, fill2{0xFF, 0xAC, 0x00};
  int fillMode = 2;
  std::optional<QPen> outline = QPen(QColor(0, 0, 0), 1.0);
  std::optional<QColor> shadow = QColor(0, 0, 0, 0x96);
  int shadowOffset = 2;
  QColor highlight1{0xFF, 0x64, 0x1A}, highlight2{0xFF, 0xFF, 0x00};
  int highlightMode = 2;
  std::optional<QPen> highlightOutline = QPen(QColor(0, 0, 0), 1.0);
  QFont font;

  // A pen only for a visible colour and a positive width.
  void SetOutline(double width, const QColor& color);
  void SetHighlightOutline(double width, const QColor& color);
  // A visible colour gives a shadow at offset 2; otherwise none.
  void SetShadow(const QColor& color);
  // Fill and highlight all in one opaque colour, solid, without highlight gradient.
  void SetSolidColour(const QColor& color);
};

// The pixel font from a face; a face the system does not have falls back to the default GUI
// font's face at the requested size.
QFont LyricsFont(const QString& face, int pixelSize, bool bold);
// Clamps a highlight percent to 0..100.
int ClampPercent(int percent);
// Draws `text` centred in a client area of `size` (transparent elsewhere).
void PaintLyrics(QPainter& painter, const QSize& size, const LyricsStyle& style, const QString& text,
                 int highlightPercent);
// A settings colour (r + 256 g + 65536 b) as an opaque colour.
QColor FromColorRef(int colorRef);

}  // namespace zintra
