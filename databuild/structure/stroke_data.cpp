/*
 * Reads the hanzi-writer-data JSON of one character and turns its y-up coordinates into the y-down
 * box. ParseStrokeJson validates the document, flips each outline through FlipOutline and each
 * median point by subtracting its y from kBaseline, so outlines and medians stay aligned.
 * LoadStrokeData joins the path from StrokeDataFile with the parser. StrokeDataCharacters lists
 * the package directory to find which characters have a file.
 */
#include "structure/stroke_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "core/gbk_text.h"
#include "core/text_file.h"

namespace databuild {

namespace {

constexpr double kBaseline = 900.0;  // the package's y-up origin sits 900 units above the bottom

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

namespace structure {

std::string FlipOutline(const std::string& path) {
  // Every command of the package's outlines (M, L, Q, C, Z) is absolute and takes x y pairs,
  // so every second number is a y.
  std::string out;
  // isY alternates over the numbers of a command and is reset by each command letter, so the first
  // number after a letter is an x.
  bool isY = false;
  std::size_t i = 0;
  while (i < path.size()) {
    const char c = path[i];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      out += c;
      isY = false;
      ++i;
    } else if (c == '-' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
      std::size_t end = i + 1;
      while (end < path.size() && (std::isdigit(static_cast<unsigned char>(path[end])) || path[end] == '.' ||
                                   path[end] == 'e'))
        ++end;
      const double v = std::stod(path.substr(i, end - i));
      out += Number(isY ? kBaseline - v : v);
      isY = !isY;
      i = end;
    } else {
      // Spaces, commas and other separators are copied unchanged, so the path keeps its layout.
      out += c;
      ++i;
    }
  }
  return out;
}

std::optional<StrokeData> ParseStrokeJson(const std::string& json) {
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json));
  if (!doc.isObject()) return std::nullopt;
  const QJsonArray strokes = doc.object().value(QStringLiteral("strokes")).toArray();
  const QJsonArray medians = doc.object().value(QStringLiteral("medians")).toArray();
  // A file with no strokes, or with a stroke that lacks its median, is rejected as a whole.
  if (strokes.isEmpty() || strokes.size() != medians.size()) return std::nullopt;
  StrokeData data;
  // Outlines are flipped in file order, so outlines[k] and medians[k] describe the same stroke.
  for (const auto& s : strokes) data.outlines.push_back(FlipOutline(s.toString().toStdString()));
  for (const auto& m : medians) {
    Polyline line;
    for (const auto& p : m.toArray()) {
      const QJsonArray xy = p.toArray();
      // A point that is not an [x, y] pair, or a median with no points, also rejects the file: a
      // partial StrokeData is never returned.
      if (xy.size() != 2) return std::nullopt;
      // Same flip as the outlines: the package point (512, 800) becomes (512, 100).
      line.push_back({xy[0].toDouble(), kBaseline - xy[1].toDouble()});
    }
    if (line.empty()) return std::nullopt;
    data.medians.push_back(std::move(line));
  }
  return data;
}

}  // namespace structure

std::string StrokeDataFile(const BuildContext& ctx, const std::string& character) {
  return ctx.NpmPackage("hanzi-writer-data") + "/" + character + ".json";
}

std::optional<StrokeData> LoadStrokeData(const BuildContext& ctx, const std::string& character) {
  auto bytes = zintra::ReadFileBytes(StrokeDataFile(ctx, character));
  // An unreadable or absent file is reported as nullopt, the same as a character the package
  // lacks.
  if (!bytes) return std::nullopt;
  return structure::ParseStrokeJson(*bytes);
}

std::vector<std::string> StrokeDataCharacters(const BuildContext& ctx) {
  std::vector<std::pair<char32_t, std::string>> found;
  for (const auto& entry : std::filesystem::directory_iterator(ctx.NpmPackage("hanzi-writer-data"))) {
    const std::string name = entry.path().filename().string();
    // Only names ending in .json with at least one byte before the extension are considered.
    if (name.size() < 6 || name.substr(name.size() - 5) != ".json") continue;
    const std::string ch = name.substr(0, name.size() - 5);
    std::size_t pos = 0;
    const char32_t cp = zintra::gbk::NextCodePoint(ch, pos);
    // The stem must decode to exactly one code point at or above U+2E80; a longer stem such as
    // package stops after its first letter and is skipped.
    if (pos != ch.size() || cp < 0x2E80) continue;  // package.json and the like
    found.emplace_back(cp, ch);
  }
  // Pairs sort by code point first, so the result is in code point order rather than directory
  // listing order.
  std::sort(found.begin(), found.end());
  std::vector<std::string> chars;
  for (auto& f : found) chars.push_back(std::move(f.second));
  return chars;
}

}  // namespace databuild
