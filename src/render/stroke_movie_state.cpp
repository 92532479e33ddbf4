#include "render/stroke_movie_state.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

namespace zintra::render {
namespace {

// Wide enough, in movie units, to cover the anti-aliased seam between two parts at any size.
constexpr double kGapWidth = 6.0;

std::optional<int> ByteValue(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok, 10);
  if (!ok || v < 0 || v > 255) return std::nullopt;
  return v;
}

}  // namespace

std::optional<ColourRequest> ParseColourRequest(const QString& request) {
  QXmlStreamReader xml(request);
  QString function;
  std::vector<QString> args;
  bool inArguments = false;
  int depth = 0;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (depth == 1) {
        if (xml.name() != u"invoke") return std::nullopt;
        function = xml.attributes().value("name").toString();
      } else if (depth == 2 && xml.name() == u"arguments") {
        inArguments = true;
      } else if (depth == 3 && inArguments && xml.name() == u"string") {
        args.push_back(xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
        --depth;  // readElementText consumed the end element
      } else {
        return std::nullopt;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (depth == 2) inArguments = false;
      --depth;
    }
  }
  if (xml.hasError()) return std::nullopt;

  ColourRequest r;
  if (function == u"SetMovieColor") r.kind = ColourRequest::Kind::Movie;
  else if (function == u"SetGapColor") r.kind = ColourRequest::Kind::Gap;
  else return std::nullopt;
  if (args.size() != 5 || args[0].isEmpty()) return std::nullopt;
  const auto red = ByteValue(args[1]), green = ByteValue(args[2]), blue = ByteValue(args[3]),
             alpha = ByteValue(args[4]);
  if (!red || !green || !blue || !alpha) return std::nullopt;
  r.element = args[0].toStdString();
  r.colour = QColor(*red, *green, *blue, *alpha);
  return r;
}

void StrokeMovieState::LoadMovie(int /*layer*/, const QString& path) {
  if (loadedAny_ && path == loadedPath_) return;
  loadedAny_ = true;
  loadedPath_ = path;
  elements_.clear();
  index_.clear();
  outlines_.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray data = file.readAll();
  const auto movie = ReadStrokeMovie(std::string_view(data.constData(), std::size_t(data.size())));
  if (!movie) return;
  for (const auto& e : movie->elements) {
    QPainterPath path = e.path;
    path.setFillRule(Qt::WindingFill);
    elements_.push_back({e.id, std::move(path), e.fill, e.fill});
    index_.emplace(e.id, elements_.size() - 1);  // the first of a repeated id answers, as in a scan
  }
}

bool StrokeMovieState::CallFunction(const QString& request) {
  const auto r = ParseColourRequest(request);
  return r && SetColour(*r);
}

bool StrokeMovieState::SetColour(const ColourRequest& r) {
  const auto it = index_.find(r.element);
  if (it == index_.end()) return false;
  ShownElement& e = elements_[it->second];
  (r.kind == ColourRequest::Kind::Movie ? e.movieColour : e.gapColour) = r.colour;
  return true;
}

const ShownElement* StrokeMovieState::Find(std::string_view id) const {
  const auto it = index_.find(std::string(id));
  return it == index_.end() ? nullptr : &elements_[it->second];
}

void StrokeMovieState::Paint(QPainter& painter, const QRectF& target) const {
  if (elements_.empty() || target.isEmpty()) return;
  const double side = std::min(target.width(), target.height());
  const double scale = side / kMovieBox;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(target.center().x() - side / 2, target.center().y() - side / 2);
  painter.scale(scale, scale);
  // The players repaint every 50 ms while a stroke is drawn: each part's gap outline is made
  // once, then filled like the part itself, instead of being stroked anew at every paint.
  if (outlines_.size() != elements_.size()) outlines_.assign(elements_.size(), QPainterPath());
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    const ShownElement& e = elements_[i];
    if (e.movieColour.alpha() > 0) painter.fillPath(e.path, e.movieColour);
    if (e.gapColour.alpha() > 0) {
      if (outlines_[i].isEmpty()) {
        QPainterPathStroker stroker;
        stroker.setWidth(kGapWidth);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        outlines_[i] = stroker.createStroke(e.path);
      }
      painter.fillPath(outlines_[i], e.gapColour);
    }
  }
  painter.restore();
}

}  // namespace zintra::render
