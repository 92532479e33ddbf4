#include "render/svg_path.h"

#include <QPoint>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace zintra::render {
namespace {

class PathWriter {
 public:
  void Command(char c) {
    if (c != last_ || c == 'M' || c == 'z') out_ += c;
    last_ = c;
  }
  void Number(int v) {
    if (v >= 0 && !out_.empty() && std::isdigit(static_cast<unsigned char>(out_.back()))) out_ += ' ';
    out_ += std::to_string(v);
  }
  void Delta(QPoint from, QPoint to) {
    Number(to.x() - from.x());
    Number(to.y() - from.y());
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
  char last_ = 0;
};

QPoint Round(const QPointF& p) { return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))}; }

}  // namespace

std::string WriteSvgPathData(const QPainterPath& path) {
  PathWriter w;
  QPoint start, current;
  bool open = false;
  const int n = path.elementCount();
  for (int i = 0; i < n; ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        if (open) w.Command('z');
        start = current = Round(e);
        w.Command('M');
        w.Number(current.x());
        w.Number(current.y());
        open = true;
        break;
      case QPainterPath::LineToElement: {
        const QPoint p = Round(e);
        if (p == current) break;
        // The closing edge is implied by "z".
        const bool closing = p == start && (i + 1 == n || path.elementAt(i + 1).type == QPainterPath::MoveToElement);
        if (closing) break;
        w.Command('l');
        w.Delta(current, p);
        current = p;
        break;
      }
      case QPainterPath::CurveToElement: {
        if (i + 2 >= n) return {};  // a cut-off curve: the path object is broken
        const QPoint c1 = Round(e), c2 = Round(path.elementAt(i + 1)), p = Round(path.elementAt(i + 2));
        w.Command('c');
        w.Delta(current, c1);
        w.Delta(current, c2);
        w.Delta(current, p);
        current = p;
        i += 2;
        break;
      }
      case QPainterPath::CurveToDataElement:
        break;
    }
  }
  if (open) w.Command('z');
  return w.Take();
}

std::optional<QPainterPath> ParseSvgPathData(std::string_view text) {
  const std::string d(text);  // strtod needs a terminated buffer
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  std::size_t i = 0;
  char command = 0;
  QPointF current, start, lastControl;
  char previous = 0;
  auto skip = [&] {
    while (i < d.size() && (std::isspace(static_cast<unsigned char>(d[i])) || d[i] == ',')) ++i;
  };
  auto number = [&](double& out) {
    skip();
    if (i >= d.size()) return false;
    const char* begin = d.c_str() + i;
    char* end = nullptr;
    out = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(out)) return false;
    i += static_cast<std::size_t>(end - begin);
    return true;
  };
  auto point = [&](bool relative, QPointF& p) {
    double x, y;
    if (!number(x) || !number(y)) return false;
    p = relative ? current + QPointF(x, y) : QPointF(x, y);
    return true;
  };
  while (true) {
    skip();
    if (i >= d.size()) break;
    if (std::isalpha(static_cast<unsigned char>(d[i]))) {
      command = d[i++];
    } else if (command == 0 || command == 'z' || command == 'Z') {
      return std::nullopt;  // numbers without a command
    }
    const bool rel = std::islower(static_cast<unsigned char>(command));
    QPointF a, b, c;
    double v;
    switch (std::toupper(static_cast<unsigned char>(command))) {
      case 'M':
        if (!point(rel, a)) return std::nullopt;
        path.moveTo(a);
        current = start = a;
        command = rel ? 'l' : 'L';  // further pairs are line-tos
        previous = 'M';
        continue;
      case 'L':
        if (!point(rel, a)) return std::nullopt;
        path.lineTo(a);
        current = a;
        break;
      case 'H':
        if (!number(v)) return std::nullopt;
        current = QPointF(rel ? current.x() + v : v, current.y());
        path.lineTo(current);
        break;
      case 'V':
        if (!number(v)) return std::nullopt;
        current = QPointF(current.x(), rel ? current.y() + v : v);
        path.lineTo(current);
        break;
      case 'C':
        if (!point(rel, a) || !point(rel, b) || !point(rel, c)) return std::nullopt;
        path.cubicTo(a, b, c);
        lastControl = b;
        current = c;
        previous = 'C';
        continue;
      case 'S':
        a = previous == 'C' ? 2 * current - lastControl : current;
        if (!point(rel, b) || !point(rel, c)) return std::nullopt;
        path.cubicTo(a, b, c);
        lastControl = b;
        current = c;
        previous = 'C';
        continue;
      case 'Q':
        if (!point(rel, a) || !point(rel, b)) return std::nullopt;
        path.quadTo(a, b);
        lastControl = a;
        current = b;
        previous = 'Q';
        continue;
      case 'T':
        a = previous == 'Q' ? 2 * current - lastControl : current;
        if (!point(rel, b)) return std::nullopt;
        path.quadTo(a, b);
        lastControl = a;
        current = b;
        previous = 'Q';
        continue;
      case 'Z':
        path.closeSubpath();
        current = start;
        break;
      default:
        return std::nullopt;  // arcs and unknown commands
    }
    previous = 0;
  }
  return path;
}

}  // namespace zintra::render
