// Measures the two judges of a written stroke on every stroke of the level-1 characters: each
// stroke is drawn from its median as a pupil would on the 400-pixel pad (sampled every 10 ms,
// a wavering speed, a pixel or so of jitter), then judged by the shape table alone and by the
// combined judge. A stroke of another type, drawn where the expected one starts, measures how
// often a wrong stroke is let through.
//   stroke_judge_measure APPDATA [SEED]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "core/gbk_text.h"
#include "core/store.h"
#include "core/stroke_names.h"
#include "exercises/stroke_answers.h"
#include "exercises/stroke_recognition.h"
#include "exercises/stroke_shape.h"

using namespace zintra;

namespace {

constexpr int kPad = 400;

struct Pupil {
  std::mt19937 random;

  // A pupil's own version of the stroke: a little larger or smaller on each axis, turned a few
  // degrees about its start, moved a little, and bent by a slow sideways wave.
  ShapeLine Vary(const ShapeLine& median) {
    std::uniform_real_distribution<double> scale(0.85, 1.15), turn(-7.0, 7.0), shift(-40, 40), bend(-10, 10);
    std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
    const double sx = scale(random), sy = scale(random), a = turn(random) * std::numbers::pi / 180;
    const double mx = shift(random), my = shift(random), amplitude = bend(random), ph = phase(random);
    const ShapeLine dense = ResampleLine(median, 40);
    const ShapePoint o = dense.front();
    ShapeLine r;
    for (std::size_t i = 0; i < dense.size(); ++i) {
      const double x = (dense[i].x - o.x) * sx, y = (dense[i].y - o.y) * sy;
      // The wave goes across the stroke's overall direction.
      const double t = static_cast<double>(i) / (dense.size() - 1);
      const double dx = dense.back().x - o.x, dy = dense.back().y - o.y, len = std::max(std::hypot(dx, dy), 1.0);
      const double w = amplitude * std::sin(std::numbers::pi * t + ph) * std::sin(std::numbers::pi * t);
      r.push_back({o.x + mx + x * std::cos(a) - y * std::sin(a) - w * dy / len,
                   o.y + my + x * std::sin(a) + y * std::cos(a) + w * dx / len});
    }
    return r;
  }

  // The pen follows the stroke at a speed that wavers around a pupil's own pace; the pad reads
  // whole pixels, each off by a little jitter.
  std::vector<PadPoint> Draw(const ShapeLine& median, double dx = 0, double dy = 0) {
    ShapeLine pad;
    for (const auto& p : Vary(median))
      pad.push_back({(p.x + dx) * kPad / kCharacterBox, (p.y + dy) * kPad / kCharacterBox});
    const double length = LineLength(pad);
    std::uniform_real_distribution<double> pace(0.15, 0.5);  // pixels per millisecond
    std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
    std::uniform_real_distribution<double> period(150, 600);  // ms
    std::normal_distribution<double> jitter(0, 0.8);
    const double v0 = pace(random), ph = phase(random), T = period(random);
    std::vector<PadPoint> samples;
    double walked = 0;
    for (int tick = 0; samples.size() < kMaxPadSamples; ++tick) {
      const ShapeLine at = ResampleLine(Prefix(pad, std::min(walked, length)), 2);
      const ShapePoint p = walked <= 0 ? pad.front() : at.back();
      samples.push_back({static_cast<int>(std::lround(p.x + jitter(random))),
                         static_cast<int>(std::lround(p.y + jitter(random)))});
      if (walked >= length) break;
      walked += 10 * v0 * (1 + 0.5 * std::sin(2 * std::numbers::pi * tick * 10 / T + ph));
    }
    return samples;
  }

  // The line up to `length` along it.
  static ShapeLine Prefix(const ShapeLine& line, double length) {
    ShapeLine r{line.front()};
    double walked = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
      const double seg = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
      if (walked + seg >= length) {
        const double t = seg > 0 ? (length - walked) / seg : 0;
        r.push_back({line[i - 1].x + (line[i].x - line[i - 1].x) * t, line[i - 1].y + (line[i].y - line[i - 1].y) * t});
        return r;
      }
      walked += seg;
      r.push_back(line[i]);
    }
    return r;
  }
};

struct Stroke {
  std::string character;
  std::string name;
  ShapeLine median;
};

double Share(long part, long whole) { return whole ? 100.0 * part / whole : 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: stroke_judge_measure APPDATA [SEED]\n");
    return 2;
  }
  const std::string common = std::string(argv[1]) + "/Common/";
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : 1;

  std::vector<std::string> level1;
  Store levels = Store::Open(common + "HanZiLevel.data", false);
  if (!levels) {
    std::fprintf(stderr, "cannot open %sHanZiLevel.data\n", common.c_str());
    return 1;
  }
  // Levels 1 to 7 are the 3,500 characters of level 1 of the standard table.
  levels.ForEach("select strkeyword from tablename where ilevel <= 7", {},
                 [&](sqlite3_stmt* st) {
                   level1.push_back(gbk::Trim(ColumnText(st, 0)));
                   return true;
                 });

  StrokeNames names;
  names.Reset(common + "HanZiBiHuaName.data");
  StrokeMedians medians;
  medians.Reset(common + "HanZiMedian.data");

  std::vector<Stroke> strokes;
  int characters = 0, missing = 0;
  for (const auto& c : level1) {
    const auto n = names.Of(c);
    const auto m = medians.Of(c);
    if (n.empty() || n.size() != m.size()) {
      ++missing;
      continue;
    }
    ++characters;
    for (std::size_t s = 0; s < n.size(); ++s) strokes.push_back({c, n[s], m[s]});
  }

  Pupil pupil{std::mt19937(seed)};
  std::uniform_int_distribution<std::size_t> any(0, strokes.size() - 1);
  long table = 0, combined = 0, byShape = 0, wrongTable = 0, wrongCombined = 0;
  std::map<std::string, std::pair<long, long>> perType;  // name -> (strokes, accepted by combined)
  std::map<std::string, long> refusals, confusions;
  for (const Stroke& s : strokes) {
    const std::vector<PadPoint> samples = pupil.Draw(s.median);
    const StrokeRecognition r = RecogniseStroke(samples);
    const ShapeLine ink = ToCharacterBox(samples, kPad, kPad);
    const StrokeJudge j = JudgeWrittenStroke(r.name, ink, s.name, &s.median);
    if (j == StrokeJudge::Table) ++table;
    if (j == StrokeJudge::Shape) ++byShape;
    if (j != StrokeJudge::None) ++combined;
    auto& t = perType[s.name];
    ++t.first;
    if (j != StrokeJudge::None) ++t.second;
    else ++refusals[JudgeShape(ink, s.median).refusal];

    // Another type drawn in the expected stroke's place.
    const Stroke* other = nullptr;
    for (int tries = 0; tries < 1000 && !other; ++tries) {
      const Stroke& o = strokes[any(pupil.random)];
      if (!StrokeNamesMatch(o.name, s.name) && !StrokeNamesMatch(s.name, o.name)) other = &o;
    }
    if (!other) continue;
    const double dx = s.median.front().x - other->median.front().x, dy = s.median.front().y - other->median.front().y;
    const std::vector<PadPoint> wrong = pupil.Draw(other->median, dx, dy);
    const StrokeRecognition w = RecogniseStroke(wrong);
    if (!w.name.empty() && StrokeNamesMatch(w.name, s.name)) ++wrongTable;
    const StrokeJudge wj = JudgeWrittenStroke(w.name, ToCharacterBox(wrong, kPad, kPad), s.name, &s.median);
    if (wj != StrokeJudge::None) {
      ++wrongCombined;
      ++confusions[other->name + " 当作 " + s.name + (wj == StrokeJudge::Shape ? "（形状）" : "（表）")];
    }
  }

  const long n = static_cast<long>(strokes.size());
  std::printf("characters: %d of %zu level-1 characters (%d without stroke names or medians)\n", characters,
              level1.size(), missing);
  std::printf("strokes: %ld\n", n);
  std::printf("right stroke accepted, shape table alone: %.1f%%\n", Share(table, n));
  std::printf("right stroke accepted, combined judge:    %.1f%% (%.1f%% by the shape judge)\n", Share(combined, n),
              Share(byShape, n));
  std::printf("other stroke type accepted, shape table alone: %.2f%%\n", Share(wrongTable, n));
  std::printf("other stroke type accepted, combined judge:    %.2f%%\n", Share(wrongCombined, n));
  std::printf("per type (strokes, combined acceptance):\n");
  for (const auto& [name, t] : perType) std::printf("  %s %ld %.1f%%\n", name.c_str(), t.first, Share(t.second, t.first));
  std::vector<std::pair<long, std::string>> worst;
  for (const auto& [pair, count] : confusions) worst.emplace_back(count, pair);
  std::sort(worst.rbegin(), worst.rend());
  std::printf("other stroke types accepted most often (drawn, expected, judge):\n");
  for (std::size_t i = 0; i < worst.size() && i < 10; ++i) std::printf("  %s %ld\n", worst[i].second.c_str(), worst[i].first);
  std::printf("why the shape judge refused a right stroke:\n");
  for (const auto& [why, count] : refusals) std::printf("  %s %ld\n", why.c_str(), count);
  return 0;
}
