#include "exercises/stroke_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/gbk_text.h"
#include "core/text_file.h"
#include "exercises/stroke_answers.h"

namespace zintra {

namespace {

// Tolerances of the shape judge, set by scripts/measure-stroke-judge.sh over every stroke of the
// level-1 characters: wide enough for a pupil's wobble and speed, narrow enough that another
// stroke type drawn in the same place is refused.
constexpr int kShapePoints = 32;
// The direction profile has a segment per this many box units of the median (3 to 32 of them):
// shorter segments of a short stroke would turn with every pixel of wobble.
constexpr double kProfileSegment = 40.0;
constexpr double kStartTolerance = 0.3 * kCharacterBox;
constexpr double kShortestRatio = 0.5;
constexpr double kLongestRatio = 2.0;
// Walking both direction profiles together, the written stroke may never head further than this
// from the median: a missing hook or an extra bend has nothing to pair with.
constexpr double kDirectionTolerance = 60.0 * std::numbers::pi / 180.0;
constexpr double kShapeDistance = 0.06;

double AngleBetween(double a, double b) {
  double d = std::fabs(a - b);
  while (d > 2 * std::numbers::pi) d -= 2 * std::numbers::pi;
  return std::min(d, 2 * std::numbers::pi - d);
}

// Centroid at the origin, unit arc length: what is left is the shape alone.
ShapeLine UnitShape(const ShapeLine& line) {
  ShapeLine r = ResampleLine(line, kShapePoints);
  double cx = 0, cy = 0;
  for (const auto& p : r) cx += p.x, cy += p.y;
  cx /= r.size(), cy /= r.size();
  const double length = std::max(LineLength(r), 1e-9);
  for (auto& p : r) p = {(p.x - cx) / length, (p.y - cy) / length};
  return r;
}

// The pad samples every 10 ms and the pointer moves in whole pixels: a short stroke's segments
// turn wildly unless each point is averaged with its neighbours.
ShapeLine Smoothed(const ShapeLine& line) {
  if (line.size() < 3) return line;
  ShapeLine r = line;
  for (std::size_t i = 1; i + 1 < line.size(); ++i)
    r[i] = {(line[i - 1].x + line[i].x + line[i + 1].x) / 3, (line[i - 1].y + line[i].y + line[i + 1].y) / 3};
  return r;
}

// Whether the two profiles can be walked together from start to end, each step advancing one or
// both, with every pair of directions met on the way within the tolerance. Unlike a point-by-point
// comparison this lets a pupil's 横 run longer before the turn than the median's.
bool DirectionsAgree(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.empty() || b.empty()) return false;
  std::vector<std::vector<char>> reach(a.size(), std::vector<char>(b.size(), 0));
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) {
      if (AngleBetween(a[i], b[j]) > kDirectionTolerance) continue;
      reach[i][j] = (i == 0 && j == 0) || (i > 0 && reach[i - 1][j]) || (j > 0 && reach[i][j - 1]) ||
                    (i > 0 && j > 0 && reach[i - 1][j - 1]);
    }
  return reach.back().back();
}

}  // namespace

void StrokeMedians::Reset(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
  loaded_ = false;
  medians_.clear();
}

std::vector<ShapeLine> StrokeMedians::Of(std::string_view character) {
  std::lock_guard lock(mutex_);
  if (!loaded_) {
    loaded_ = true;
    if (auto lines = ReadTrimmedLines(path_))
      for (std::size_t i = 0; i + 1 < lines->size(); i += 2) medians_.emplace((*lines)[i], ParseLine((*lines)[i + 1]));
  }
  const auto it = medians_.find(std::string(character));
  return it == medians_.end() ? std::vector<ShapeLine>{} : it->second;
}

std::vector<ShapeLine> StrokeMedians::ParseLine(std::string_view line) {
  std::vector<ShapeLine> strokes(1);
  double value[2] = {0, 0};
  int axis = 0;
  bool any = false;
  std::string number;
  auto endNumber = [&] {
    if (!number.empty()) {
      value[axis] = std::atof(number.c_str());
      any = true;
    }
    number.clear();
  };
  auto endPoint = [&] {
    endNumber();
    if (any && axis == 1) strokes.back().push_back({value[0], value[1]});
    axis = 0;
    any = false;
  };
  for (char c : line) {
    if (c == ',') {
      endNumber();
      axis = 1;
    } else if (c == ' ') {
      endPoint();
    } else if (c == '|') {
      endPoint();
      strokes.emplace_back();
    } else if (c != '\r') {
      number += c;
    }
  }
  endPoint();
  if (strokes.size() == 1 && strokes.front().empty()) strokes.clear();
  return strokes;
}

ShapeLine ToCharacterBox(const std::vector<PadPoint>& samples, int padWidth, int padHeight) {
  ShapeLine r;
  const double sx = kCharacterBox / std::max(padWidth, 1), sy = kCharacterBox / std::max(padHeight, 1);
  for (const PadPoint& p : samples) r.push_back({p.x * sx, p.y * sy});
  return r;
}

double LineLength(const ShapeLine& line) {
  double length = 0;
  for (std::size_t i = 1; i < line.size(); ++i) length += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
  return length;
}

ShapeLine ResampleLine(const ShapeLine& line, int count) {
  if (line.empty()) return ShapeLine(count);
  const double total = LineLength(line);
  if (total <= 0) return ShapeLine(count, line.front());
  ShapeLine r;
  r.reserve(count);
  std::size_t segment = 1;
  double walked = 0;  // length of the line before `segment`
  for (int k = 0; k < count; ++k) {
    const double at = total * k / (count - 1);
    while (segment + 1 < line.size()) {
      const double len = std::hypot(line[segment].x - line[segment - 1].x, line[segment].y - line[segment - 1].y);
      if (walked + len >= at) break;
      walked += len;
      ++segment;
    }
    const ShapePoint& a = line[segment - 1];
    const ShapePoint& b = line[std::min(segment, line.size() - 1)];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double t = len > 0 ? std::clamp((at - walked) / len, 0.0, 1.0) : 0.0;
    r.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
  }
  return r;
}

std::vector<double> DirectionProfile(const ShapeLine& line, int count) {
  const ShapeLine r = ResampleLine(line, count);
  std::vector<double> angles;
  for (std::size_t i = 1; i < r.size(); ++i) angles.push_back(std::atan2(r[i].y - r[i - 1].y, r[i].x - r[i - 1].x));
  return angles;
}

ShapeVerdict JudgeShape(const ShapeLine& written, const ShapeLine& median) {
  ShapeVerdict v;
  if (written.empty() || median.empty()) {
    v.refusal = "no line";
    return v;
  }
  const ShapeLine ink = Smoothed(written);
  if (std::hypot(ink.front().x - median.front().x, ink.front().y - median.front().y) > kStartTolerance) {
    v.refusal = "start";
    return v;
  }
  const double ratio = LineLength(ink) / std::max(LineLength(median), 1.0);
  if (ratio < kShortestRatio || ratio > kLongestRatio) {
    v.refusal = "length";
    return v;
  }
  const int segments = std::clamp(static_cast<int>(std::lround(LineLength(median) / kProfileSegment)), 3, 32);
  if (!DirectionsAgree(DirectionProfile(ink, segments + 1), DirectionProfile(median, segments + 1))) {
    v.refusal = "direction";
    return v;
  }
  const ShapeLine p = UnitShape(ink), q = UnitShape(median);
  double sum = 0;
  for (std::size_t i = 0; i < p.size(); ++i) sum += std::hypot(p[i].x - q[i].x, p[i].y - q[i].y);
  v.distance = sum / p.size();
  if (v.distance > kShapeDistance) {
    v.refusal = "shape";
    return v;
  }
  v.accepted = true;
  return v;
}

const char* StrokeJudgeName(StrokeJudge judge) {
  switch (judge) {
    case StrokeJudge::Table: return "table";
    case StrokeJudge::Shape: return "shape";
    case StrokeJudge::None: break;
  }
  return "none";
}

StrokeJudge JudgeWrittenStroke(const std::string& tableName, const ShapeLine& written, const std::string& expectedName,
                               const ShapeLine* expectedMedian) {
  if (expectedName.empty()) return StrokeJudge::None;
  if (!tableName.empty() && StrokeNamesMatch(tableName, expectedName)) return StrokeJudge::Table;
  if (expectedMedian && JudgeShape(written, *expectedMedian).accepted) return StrokeJudge::Shape;
  return StrokeJudge::None;
}

}  // namespace zintra
