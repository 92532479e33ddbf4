#pragma once
// The look shared by every generated picture: sizes, colours, the writing grid and the four
// pinyin lines, and how a character's 1024-unit box is placed in a picture. Every store draws
// through these, so a character looks the same on every page.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSize>

#include <string>

namespace databuild::media {

inline constexpr int kCharacterPictureSize = 128;  // every character and component store
inline constexpr int kStepPictureSize = 64;        // stroke-order steps, shown at 28 pixels in copybooks
inline constexpr int kGifSize = 192;
inline constexpr QSize kPinyinPictureSize{280, 95};
inline constexpr int kStrokeTypeSize = 96;         // the stroke palette

namespace colours {
inline const QColor kWeakBlack{40, 40, 40};
inline const QColor kWeakGray{178, 178, 178};      // tracing pictures
inline const QColor kBookWeakGray{196, 196, 196};  // copybook tracing copies
inline const QColor kBookWeakBlack{56, 56, 56};
inline const QColor kGreen{0, 150, 70};
inline const QColor kBlue{20, 90, 200};
inline const QColor kNewStroke{215, 30, 30};
inline const QColor kGridLine{226, 128, 128};
inline const QColor kGrayCell{207, 207, 207};       // the pages' grey
inline const QColor kGrayCellLine{168, 168, 168};
inline const QColor kPinyinInk{20, 20, 20};
}  // namespace colours

// A picture of `size` filled with `background` (transparent when its alpha is 0).
QImage NewPicture(QSize size, const QColor& background);
// A painter with antialiasing for drawing into a picture.
void PreparePainter(QPainter& painter);

// Maps the 1024 box of a character onto `cell`, leaving the margin a writing grid needs.
QTransform GlyphTransform(const QRectF& cell);
void FillGlyph(QPainter& painter, const QPainterPath& glyph, const QRectF& cell, const QColor& ink);

// The square writing grid: a solid frame with dashed centre lines, and dashed diagonals for the
// grid with diagonals.
void DrawCharacterGrid(QPainter& painter, const QRectF& cell, const QColor& line, bool diagonals);
// Four pinyin writing lines; returns the y of the baseline (the third line).
struct PinyinLines {
  double top, xHeightTop, baseline, bottom;
};
PinyinLines PinyinLineLayout(const QRectF& area);
void DrawPinyinLines(QPainter& painter, const QRectF& area, const QColor& line);

// PNG bytes of a picture. Pictures of a few colours are written with a palette, which keeps
// the stores a fraction of their size with no visible change.
std::string EncodePng(const QImage& image);

}  // namespace databuild::media
