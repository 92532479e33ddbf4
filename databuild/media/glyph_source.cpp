#include "media/glyph_source.h"

#include <QFont>
#include <QFontDatabase>

#include "stroke_data.h"

namespace databuild::media {
namespace {

constexpr double kBaseline = 900.0;  // the stroke data set's frame
constexpr int kEm = 1024;

}  // namespace

double SignedArea(const QPolygonF& p) {
  double a = 0;
  for (qsizetype i = 0; i < p.size(); ++i) {
    const QPointF& u = p[i];
    const QPointF& v = p[(i + 1) % p.size()];
    a += u.x() * v.y() - v.x() * u.y();
  }
  return a / 2;
}

QPainterPath Clockwise(const QPainterPath& stroke) {
  QPainterPath out;
  out.setFillRule(Qt::WindingFill);
  // Each stroke of the set is one closed outline; its orientation decides for the whole path.
  const auto polys = stroke.toSubpathPolygons();
  const bool reversed = !polys.isEmpty() && SignedArea(polys.front()) < 0;
  out.addPath(reversed ? stroke.toReversed() : stroke);
  return out;
}

GlyphSource::GlyphSource(const BuildContext& ctx) : ctx_(ctx) {
  const int id = QFontDatabase::addApplicationFont(kKaiFontFile);
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty())
    throw BuildError{std::string("the Kai font ") + kKaiFontFile + " is not installed (package fonts-lxgw-wenkai)"};
  QFont font(families.front());
  font.setPixelSize(kEm);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoFontMerging);  // a glyph the font lacks must not come from another
  font_ = QRawFont::fromFont(font);
  if (!font_.isValid()) throw BuildError{std::string("cannot load the Kai font ") + kKaiFontFile};
}

std::optional<QPainterPath> GlyphSource::FontGlyph(const std::string& character) const {
  const QString text = QString::fromStdString(character);
  const auto ucs = text.toUcs4();
  if (ucs.size() != 1 || !font_.supportsCharacter(ucs[0])) return std::nullopt;
  const auto glyphs = font_.glyphIndexesForString(text);
  if (glyphs.size() != 1 || glyphs[0] == 0) return std::nullopt;
  QPainterPath path = font_.pathForGlyph(glyphs[0]);
  if (path.isEmpty()) return std::nullopt;
  // The font's em square spans the box like the stroke data's: its origin on the baseline, the
  // advance centred on the box.
  const qreal advance = font_.advancesForGlyphIndexes(glyphs).value(0).x();
  path.translate((kEm - advance) / 2, kBaseline);
  // The Kai font draws its characters larger and lower in the em square than the stroke data
  // set; measured on common characters that both have (mean box 0.92 times the size, centre 42
  // units higher), so that a character from either source looks alike beside the other.
  QTransform fit;
  fit.translate(513, 502);
  fit.scale(0.92, 0.92);
  fit.translate(-514, -544);
  path = fit.map(path);
  path.setFillRule(Qt::WindingFill);
  return path;
}

std::optional<Glyph> GlyphSource::Load(const std::string& character) const {
  Glyph g;
  g.whole.setFillRule(Qt::WindingFill);
  if (auto data = LoadStrokeData(ctx_, character)) {
    for (std::size_t s = 0; s < data->strokeCount(); ++s) {
      g.strokes.push_back(Clockwise(data->outlines[s]));
      g.whole.addPath(g.strokes.back());
    }
    g.medians = std::move(data->medians);
    return g;
  }
  auto path = FontGlyph(character);
  if (!path) return std::nullopt;
  g.whole = std::move(*path);
  return g;
}

}  // namespace databuild::media
