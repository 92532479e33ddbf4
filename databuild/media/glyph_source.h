#pragma once
// The shape of a character for every picture, movie and animation: the stroke outlines of the
// stroke data set when it has the character, else the glyph of the Kai font. Both are placed in
// the same 1024 x 1024 box (y down, baseline at 900), so a character drawn from either source
// sits where the other would put it, and every store shows one and the same shape.
#include <QPainterPath>
#include <QRawFont>

#include <optional>
#include <string>
#include <vector>

#include "build_context.h"

namespace databuild::media {

inline constexpr const char* kKaiFontFile = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";

struct Glyph {
  std::vector<QPainterPath> strokes;          // in writing order; empty when drawn from the font
  std::vector<std::vector<QPointF>> medians;  // per stroke, pen down first
  QPainterPath whole;                         // non-zero fill; overlapping strokes stay filled
  bool hasStrokes() const { return !strokes.empty(); }
};

// Signed area of the first closed subpath (positive clockwise on screen).
double SignedArea(const QPolygonF& polygon);
// The stroke turned so that it winds clockwise on screen: overlapping strokes then add up under
// the non-zero rule instead of cancelling.
QPainterPath Clockwise(const QPainterPath& stroke);

class GlyphSource {
 public:
  // Loads the Kai font through the font database; throws BuildError when it is not installed.
  explicit GlyphSource(const BuildContext& ctx);

  // Stroke data first, else the font; nullopt when neither has the character. Fonts are not
  // to be shared between threads, so callers load the glyphs they need before fanning out.
  std::optional<Glyph> Load(const std::string& character) const;
  std::optional<QPainterPath> FontGlyph(const std::string& character) const;

 private:
  const BuildContext& ctx_;
  QRawFont font_;
};

}  // namespace databuild::media
