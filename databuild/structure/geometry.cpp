#include "structure/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace databuild::structure {

namespace {

// Above this shape distance a component does not look like itself. Correct assignments stay
// mostly below 0.13; a component squeezed hard or with a changed stroke (木 at the left of 机,
// its 捺 turned 点) reaches 0.2; wrong ones start about 0.23. A layout check or the plain
// writing order backs the looser limit.
constexpr double kShapeLimit = 0.21;
// For an interrupted order without a layout check, and for components placed only by the
// others, the closer limit.
constexpr double kStrictShapeLimit = 0.16;
// Two assignments whose distances differ by less than this cannot be told apart.
constexpr double kAmbiguityMargin = 0.015;
// Side-by-side components may overlap by this share of the narrower one (a 提 reaching under
// its neighbour, a long 捺).
constexpr double kOverlapShare = 0.5;
constexpr int kSamples = 12;

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Both axes scaled to 0..1; a flat or thin set keeps a minimum extent so that one horizontal
// stroke is not blown up to a square.
std::vector<Polyline> Normalised(const std::vector<Polyline>& lines) {
  const Box b = BoundsOf(lines);
  const double longest = std::max({b.Width(), b.Height(), 1.0});
  const double sx = std::max(b.Width(), 0.3 * longest);
  const double sy = std::max(b.Height(), 0.3 * longest);
  std::vector<Polyline> out;
  for (const auto& line : lines) {
    Polyline p;
    for (const auto& pt : Resample(line, kSamples))
      p.push_back({(pt.x - b.CenterX()) / sx + 0.5, (pt.y - b.CenterY()) / sy + 0.5});
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<std::vector<int>> GroupsOf(const std::vector<int>& owner, std::size_t components) {
  std::vector<std::vector<int>> groups(components);
  for (std::size_t s = 0; s < owner.size(); ++s) groups[owner[s]].push_back(static_cast<int>(s) + 1);
  return groups;
}

bool Separated(double lo1, double hi1, double lo2, double hi2) {
  const double overlap = std::min(hi1, hi2) - std::max(lo1, lo2);
  const double narrower = std::max(1.0, std::min(hi1 - lo1, hi2 - lo2));
  return (lo1 + hi1) < (lo2 + hi2) && overlap <= kOverlapShare * narrower;
}

}  // namespace

Box BoundsOf(const std::vector<Polyline>& lines) {
  Box b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
  bool any = false;
  for (const auto& line : lines)
    for (const auto& p : line) {
      any = true;
      b.left = std::min(b.left, p.x);
      b.right = std::max(b.right, p.x);
      b.top = std::min(b.top, p.y);
      b.bottom = std::max(b.bottom, p.y);
    }
  return any ? b : Box{};
}

Box CoreOf(const std::vector<Polyline>& lines) {
  std::vector<double> xs, ys;
  for (const auto& line : lines)
    for (const auto& p : Resample(line, kSamples)) {
      xs.push_back(p.x);
      ys.push_back(p.y);
    }
  if (xs.empty()) return {};
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  const std::size_t lo = xs.size() * 15 / 100, hi = xs.size() - 1 - xs.size() * 15 / 100;
  return {xs[lo], ys[lo], xs[hi], ys[hi]};
}

Polyline Resample(const Polyline& line, int count) {
  if (line.empty()) return Polyline(count);
  std::vector<double> at{0};
  for (std::size_t i = 1; i < line.size(); ++i) at.push_back(at.back() + Distance(line[i - 1], line[i]));
  const double total = at.back();
  Polyline out;
  std::size_t seg = 1;
  for (int k = 0; k < count; ++k) {
    const double want = total * k / (count - 1);
    while (seg < line.size() - 1 && at[seg] < want) ++seg;
    if (line.size() == 1 || total <= 0) {
      out.push_back(line.front());
      continue;
    }
    const double span = at[seg] - at[seg - 1];
    const double t = span > 0 ? std::clamp((want - at[seg - 1]) / span, 0.0, 1.0) : 0.0;
    out.push_back({line[seg - 1].x + t * (line[seg].x - line[seg - 1].x),
                   line[seg - 1].y + t * (line[seg].y - line[seg - 1].y)});
  }
  return out;
}

double ShapeDistance(const std::vector<Polyline>& strokes, const std::vector<Polyline>& model) {
  if (strokes.size() != model.size() || strokes.empty()) return std::numeric_limits<double>::infinity();
  const auto a = Normalised(strokes);
  const auto b = Normalised(model);
  double sum = 0;
  for (std::size_t s = 0; s < a.size(); ++s)
    for (int k = 0; k < kSamples; ++k) sum += Distance(a[s][k], b[s][k]);
  return sum / (a.size() * kSamples);
}

std::vector<std::vector<int>> CandidateAssignments(const std::vector<int>& counts,
                                                   const std::vector<Polyline>& strokes) {
  std::set<std::vector<int>> seen;
  std::vector<std::vector<int>> out;
  auto add = [&](std::vector<int> owner) {
    if (owner.size() == strokes.size() && seen.insert(owner).second) out.push_back(std::move(owner));
  };
  const int k = static_cast<int>(counts.size());
  std::vector<int> sequential;
  for (int c = 0; c < k; ++c) sequential.insert(sequential.end(), counts[c], c);
  add(sequential);
  if (k == 2) {
    for (int outer = 0; outer < 2; ++outer) {
      const int inner = 1 - outer;
      for (int p = 0; p <= counts[outer]; ++p) {
        std::vector<int> owner(p, outer);
        owner.insert(owner.end(), counts[inner], inner);
        owner.insert(owner.end(), counts[outer] - p, outer);
        add(owner);
      }
    }
  }
  return out;
}

bool LayoutHolds(Arrangement arrangement, const std::vector<Box>& boxes) {
  switch (arrangement) {
    case Arrangement::LeftRight:
      for (std::size_t i = 1; i < boxes.size(); ++i)
        if (!Separated(boxes[i - 1].left, boxes[i - 1].right, boxes[i].left, boxes[i].right)) return false;
      return true;
    case Arrangement::TopBottom:
      for (std::size_t i = 1; i < boxes.size(); ++i)
        if (!Separated(boxes[i - 1].top, boxes[i - 1].bottom, boxes[i].top, boxes[i].bottom)) return false;
      return true;
    case Arrangement::Enclosure: {
      // The first component surrounds the others: their centres lie inside its box and they
      // are smaller than it.
      if (boxes.size() < 2) return false;
      const Box& o = boxes[0];
      for (std::size_t i = 1; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        if (b.CenterX() < o.left || b.CenterX() > o.right || b.CenterY() < o.top || b.CenterY() > o.bottom)
          return false;
        if (b.Width() * b.Height() >= o.Width() * o.Height()) return false;
      }
      return true;
    }
    case Arrangement::Free:
      return true;
  }
  return false;
}

Split SplitStrokes(Arrangement arrangement, const std::vector<Polyline>& strokes,
                   const std::vector<ComponentShape>& components) {
  Split result;
  std::vector<int> counts;
  int total = 0;
  for (const auto& c : components) {
    counts.push_back(c.strokeCount);
    total += c.strokeCount;
    if (c.strokeCount <= 0) total = -1000;
  }
  if (components.empty() || total != static_cast<int>(strokes.size())) {
    result.leftOut = kCountsDiffer;
    return result;
  }
  const bool strictLayout = arrangement == Arrangement::LeftRight || arrangement == Arrangement::TopBottom;

  struct Fit {
    std::vector<std::vector<int>> groups;
    double distance;
  };
  std::vector<Fit> fits;
  for (const auto& owner : CandidateAssignments(counts, strokes)) {
    auto groups = GroupsOf(owner, components.size());
    std::vector<Box> boxes;
    std::vector<std::vector<Polyline>> sets;
    for (const auto& g : groups) {
      std::vector<Polyline> set;
      for (int s : g) set.push_back(strokes[s - 1]);
      // An enclosure is judged by the whole frame; side by side or stacked by where the bulk of
      // the ink lies, since a long 撇 or 提 reaches under the neighbour (功, 地).
      boxes.push_back(arrangement == Arrangement::Enclosure ? BoundsOf(set) : CoreOf(set));
      sets.push_back(std::move(set));
    }
    if (!LayoutHolds(arrangement, boxes)) continue;
    // The components written one after the other is the usual order; an interrupted order in a
    // free arrangement has nothing but the shapes to back it, so they must fit closely.
    const bool sequential = std::is_sorted(owner.begin(), owner.end());
    const double limit = arrangement != Arrangement::Free || sequential ? kShapeLimit : kStrictShapeLimit;
    double worst = 0;
    int unmodelled = 0;
    bool ok = true;
    for (std::size_t c = 0; c < components.size() && ok; ++c) {
      if (components[c].model.empty()) {
        ++unmodelled;
        continue;
      }
      const double d = ShapeDistance(sets[c], components[c].model);
      worst = std::max(worst, d);
      ok = d <= limit;
    }
    // Side by side or stacked, the layout alone places a component without a model; elsewhere
    // one such component is taken when all the others are found closely.
    if (ok && unmodelled > 0 && !strictLayout)
      ok = unmodelled == 1 && unmodelled < static_cast<int>(components.size()) && worst <= kStrictShapeLimit;
    if (ok) fits.push_back({std::move(groups), worst});
  }
  if (fits.empty()) {
    result.leftOut = kNoFit;
    return result;
  }
  std::sort(fits.begin(), fits.end(), [](const Fit& a, const Fit& b) { return a.distance < b.distance; });
  if (fits.size() > 1 && fits[1].distance - fits[0].distance < kAmbiguityMargin) {
    result.leftOut = kAmbiguous;
    return result;
  }
  result.groups = std::move(fits[0].groups);
  result.distance = fits[0].distance;
  return result;
}

}  // namespace databuild::structure
