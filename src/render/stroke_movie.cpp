#include "render/stroke_movie.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>

#include "core/markup.h"
#include "render/svg_path.h"

namespace zintra::render {
namespace {

std::string ColourText(const QColor& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.red(), c.green(), c.blue());
  return buf;
}

}  // namespace

std::string PartElementId(int stroke, int part) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%d", stroke, part);
  return buf;
}

const MovieElement* StrokeMovie::Find(std::string_view id) const {
  for (const auto& e : elements)
    if (e.id == id) return &e;
  return nullptr;
}

MovieElement* StrokeMovie::Find(std::string_view id) {
  return const_cast<MovieElement*>(static_cast<const StrokeMovie*>(this)->Find(id));
}

int StrokeMovie::StrokeCount() const {
  int count = 0;
  for (int s = 1; s <= 99; ++s)
    for (int p = 0; p < kPartsPerStroke; ++p)
      if (Find(PartElementId(s, p))) {
        count = s;
        break;
      }
  return count;
}

std::string WriteStrokeMovie(const StrokeMovie& movie) {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1024 1024\" width=\"1024\" height=\"1024\">\n";
  for (const auto& e : movie.elements) {
    svg += "<path id=\"" + EscapeMarkup(e.id) + "\" fill=\"" + ColourText(e.fill) + "\"";
    if (e.fill.alpha() != 255) {
      char buf[32];
      std::snprintf(buf, sizeof buf, " fill-opacity=\"%.3g\"", e.fill.alphaF());
      svg += buf;
    }
    svg += " d=\"" + WriteSvgPathData(e.path) + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

std::optional<StrokeMovie> ReadStrokeMovie(std::string_view svg) {
  QXmlStreamReader xml(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  StrokeMovie movie;
  bool sawRoot = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto attrs = xml.attributes();
    if (!sawRoot) {
      if (xml.name() != u"svg") return std::nullopt;
      const QStringList box = attrs.value("viewBox").toString().simplified().split(' ');
      if (box != QStringList{"0", "0", "1024", "1024"}) return std::nullopt;
      sawRoot = true;
      continue;
    }
    if (xml.name() != u"path") continue;
    MovieElement e;
    e.id = attrs.value("id").toString().toStdString();
    if (e.id.empty()) return std::nullopt;
    auto path = ParseSvgPathData(attrs.value("d").toString().toStdString());
    if (!path) return std::nullopt;
    e.path = std::move(*path);
    const QString fill = attrs.hasAttribute("fill") ? attrs.value("fill").toString() : QStringLiteral("#000000");
    e.fill = fill == u"none" ? QColor(0, 0, 0, 0) : QColor::fromString(fill);
    if (!e.fill.isValid()) return std::nullopt;
    if (attrs.hasAttribute("fill-opacity")) {
      bool ok = false;
      const double a = attrs.value("fill-opacity").toDouble(&ok);
      if (!ok) return std::nullopt;
      e.fill.setAlphaF(static_cast<float>(std::clamp(a, 0.0, 1.0)));
    }
    movie.elements.push_back(std::move(e));
  }
  if (xml.hasError() || !sawRoot) return std::nullopt;
  return movie;
}

}  // namespace zintra::render
