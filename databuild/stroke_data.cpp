/*
 * Reads hanzi-writer-data JSON into StrokeData in a y-down frame, passing every point through
 * Flip, which mirrors y about the baseline 900. ParseStrokeOutline turns one SVG path string into
 * a QPainterPath. ParseStrokeJson applies it to each stroke and flips the medians. LoadStrokeData
 * finds a character's file under the build context's npm package path and hands its bytes to
 * ParseStrokeJson. CharactersWithStrokeData lists the package's one-character files in code-point
 * order.
 */
#include "stroke_data.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace databuild {
namespace {

constexpr double kBaseline = 900.0;

// x is unchanged; y 800 up becomes 100 down, and y 0 becomes 900.
QPointF Flip(double x, double y) { return {x, kBaseline - y}; }

}  // namespace

QPainterPath ParseStrokeOutline(const std::string& d) {
  QPainterPath path;
  std::size_t i = 0;
  // The current command carries over to later coordinate groups, so "L 1 2 3 4" draws two lines; 0
  // means no command yet, or the one after Z.
  char command = 0;
  auto skip = [&] {
    while (i < d.size() && (std::isspace(static_cast<unsigned char>(d[i])) || d[i] == ',')) ++i;
  };
  // strtod also takes a sign, a decimal point or an exponent; at the end of the string or at a
  // non-numeric character it returns false and leaves i where it was.
  auto number = [&](double& out) {
    skip();
    if (i >= d.size()) return false;
    const char* start = d.c_str() + i;
    char* end = nullptr;
    out = std::strtod(start, &end);
    if (end == start) return false;
    i += static_cast<std::size_t>(end - start);
    return true;
  };
  auto point = [&](QPointF& p) {
    double x, y;
    if (!number(x) || !number(y)) return false;
    p = Flip(x, y);
    return true;
  };
  while (true) {
    skip();
    if (i >= d.size()) break;
    // A letter switches the command; bare numbers repeat the previous command with the next
    // coordinates.
    if (std::isalpha(static_cast<unsigned char>(d[i]))) command = d[i++];
    QPointF a, b, c;
    switch (command) {
      case 'M':
        // A coordinate list that is short or malformed ends parsing, and the path built so far is
        // returned.
        if (!point(a)) return path;
        path.moveTo(a);
        command = 'L';  // further pairs are line-tos
        break;
      case 'L':
        if (!point(a)) return path;
        path.lineTo(a);
        break;
      case 'Q':
        if (!point(a) || !point(b)) return path;
        path.quadTo(a, b);
        break;
      case 'C':
        if (!point(a) || !point(b) || !point(c)) return path;
        path.cubicTo(a, b, c);
        break;
      case 'Z':
      case 'z':
        path.closeSubpath();
        command = 0;
        break;
      default:
        return path;  // a command the set does not use: stop rather than guess
    }
  }
  return path;
}

std::optional<StrokeData> ParseStrokeJson(const std::string& json) {
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json));
  if (!doc.isObject()) return std::nullopt;
  const QJsonObject o = doc.object();
  const QJsonArray strokes = o.value("strokes").toArray();
  const QJsonArray medians = o.value("medians").toArray();
  // Outlines and medians must pair up one to one per stroke; a document with no strokes at all is
  // refused too.
  if (strokes.isEmpty() || strokes.size() != medians.size()) return std::nullopt;
  StrokeData data;
  for (const auto& s : strokes) data.outlines.push_back(ParseStrokeOutline(s.toString().toStdString()));
  for (const auto& m : medians) {
    std::vector<QPointF> line;
    for (const auto& p : m.toArray()) {
      const QJsonArray xy = p.toArray();
      // Entries that are not two-element arrays are dropped, so a median can come out shorter than
      // listed, or empty.
      if (xy.size() == 2) line.push_back(Flip(xy[0].toDouble(), xy[1].toDouble()));
    }
    data.medians.push_back(std::move(line));
  }
  // radStrokes is optional: a missing key reads as an empty array and leaves radicalStrokes empty.
  for (const auto& r : o.value("radStrokes").toArray()) data.radicalStrokes.push_back(r.toInt());
  return data;
}

std::string StrokeDataFile(const BuildContext& ctx, const std::string& character) {
  return ctx.NpmPackage("hanzi-writer-data") + "/" + character + ".json";
}

std::optional<StrokeData> LoadStrokeData(const BuildContext& ctx, const std::string& character) {
  QFile f(QString::fromStdString(StrokeDataFile(ctx, character)));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return ParseStrokeJson(f.readAll().toStdString());
}

std::vector<std::string> CharactersWithStrokeData(const BuildContext& ctx) {
  QDir dir(QString::fromStdString(ctx.NpmPackage("hanzi-writer-data")));
  std::vector<std::string> chars;
  for (const QString& name : dir.entryList({"*.json"}, QDir::Files)) {
    // chopped(5) removes the ".json" suffix.
    const QString base = name.chopped(5);
    // One character per file; package.json and other files are not characters.
    if (base.size() >= 1 && base.size() <= 2 && base.toUcs4().size() == 1 && base.toUcs4()[0] >= 0x2E80)
      chars.push_back(base.toStdString());
  }
  // Both sides are compared as UCS-4 sequences, so the order follows code points rather than
  // UTF-16 units.
  std::sort(chars.begin(), chars.end(), [](const std::string& a, const std::string& b) {
    return QString::fromStdString(a).toUcs4() < QString::fromStdString(b).toUcs4();
  });
  return chars;
}

}  // namespace databuild
