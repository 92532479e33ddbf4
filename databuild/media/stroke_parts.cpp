#include "media/stroke_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace databuild::media {
namespace {

using Polygon = std::vector<QPointF>;

double Dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }
double Cross(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }
double Length(QPointF a) { return std::hypot(a.x(), a.y()); }
QPointF Unit(QPointF a) {
  const double l = Length(a);
  return l > 0 ? a / l : QPointF(0, 0);
}
QPointF Left(QPointF d) { return {d.y(), -d.x()}; }

double Area(const Polygon& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a / 2;
}

// Keeps the part of a convex `subject` where Dot(X - origin, normal) >= 0.
Polygon ClipHalfPlane(const Polygon& subject, QPointF origin, QPointF normal) {
  Polygon out;
  const std::size_t n = subject.size();
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF& a = subject[i];
    const QPointF& b = subject[(i + 1) % n];
    const double da = Dot(a - origin, normal);
    const double db = Dot(b - origin, normal);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

// The part of a simple polygon where Dot(X - origin, normal) >= 0, as separate polygons. Where
// the polygon leaves the half-plane and comes back further on, Sutherland-Hodgman would join the
// two pieces by a run along the line and back: no area, but an edge across whatever lies between
// them, and the player draws every edge of a part with its gap outline. Here each exit from the
// half-plane is joined to the crossing that closes the same stretch of the line inside the
// polygon, so every piece is a polygon of its own.
std::vector<Polygon> ClipHalfPlaneApart(const Polygon& subject, QPointF origin, QPointF normal) {
  const std::size_t n = subject.size();
  std::vector<double> dist(n);
  bool anyIn = false, anyOut = false;
  for (std::size_t i = 0; i < n; ++i) {
    dist[i] = Dot(subject[i] - origin, normal);
    (dist[i] >= 0 ? anyIn : anyOut) = true;
  }
  if (!anyOut) return {subject};
  if (!anyIn || n < 3) return {};

  enum class Kind { Vertex, Entry, Exit };
  struct Node {
    QPointF p;
    Kind kind;
    double along;  // position on the line, for crossings
  };
  const QPointF tangent = Left(normal);
  std::vector<Node> nodes;
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF& a = subject[i];
    const QPointF& b = subject[(i + 1) % n];
    const double da = dist[i], db = dist[(i + 1) % n];
    if (da >= 0) nodes.push_back({a, Kind::Vertex, 0});
    if ((da >= 0) != (db >= 0)) {
      const QPointF p = a + (b - a) * (da / (da - db));
      nodes.push_back({p, da >= 0 ? Kind::Exit : Kind::Entry, Dot(p - origin, tangent)});
    }
  }
  // Along the line, the crossings of a simple polygon bound the stretches inside it in pairs.
  std::vector<std::size_t> crossings;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].kind != Kind::Vertex) crossings.push_back(i);
  std::stable_sort(crossings.begin(), crossings.end(),
                   [&](std::size_t a, std::size_t b) { return nodes[a].along < nodes[b].along; });
  std::vector<std::size_t> entryAfterExit(nodes.size(), nodes.size());
  bool paired = crossings.size() % 2 == 0;
  for (std::size_t k = 0; paired && k + 1 < crossings.size(); k += 2) {
    const std::size_t a = crossings[k], b = crossings[k + 1];
    if (nodes[a].kind == nodes[b].kind) paired = false;
    else if (nodes[a].kind == Kind::Exit) entryAfterExit[a] = b;
    else entryAfterExit[b] = a;
  }
  if (!paired) {
    // Not a simple polygon after all (a self-touching outline): keep it whole, as before.
    Polygon whole;
    for (const auto& node : nodes) whole.push_back(node.p);
    return {whole};
  }

  std::vector<Polygon> out;
  std::vector<bool> used(nodes.size(), false);
  for (std::size_t start : crossings) {
    if (nodes[start].kind != Kind::Entry || used[start]) continue;
    Polygon piece;
    std::size_t i = start;
    for (std::size_t guard = 0; guard <= nodes.size() && !used[i]; ++guard) {
      // From an entry, along the outline to the next exit, then across to the paired entry.
      while (!used[i]) {
        used[i] = true;
        piece.push_back(nodes[i].p);
        if (nodes[i].kind == Kind::Exit) break;
        i = (i + 1) % nodes.size();
      }
      if (nodes[i].kind != Kind::Exit) break;
      i = entryAfterExit[i];
    }
    if (piece.size() >= 3) out.push_back(std::move(piece));
  }
  return out;
}

// The subject (any simple polygon) inside a convex polygon, as separate polygons.
std::vector<Polygon> ClipConvex(const Polygon& subject, const Polygon& convex) {
  const double orientation = Area(convex) >= 0 ? 1 : -1;
  std::vector<Polygon> pieces = {subject};
  for (std::size_t i = 0; i < convex.size() && !pieces.empty(); ++i) {
    const QPointF a = convex[i];
    const QPointF b = convex[(i + 1) % convex.size()];
    std::vector<Polygon> next;
    for (const auto& piece : pieces)
      for (auto& kept : ClipHalfPlaneApart(piece, a, Left(b - a) * -orientation)) next.push_back(std::move(kept));
    pieces = std::move(next);
  }
  return pieces;
}

// The parts of `subject` outside a convex polygon: for each edge in turn, what lies beyond it
// while inside the edges before it. The pieces are disjoint and, like everything here, made by
// clipping against straight lines only, which is exact and cannot go astray on shapes that
// merely touch.
std::vector<Polygon> SubtractConvex(const Polygon& subject, const Polygon& convex) {
  const double orientation = Area(convex) >= 0 ? 1 : -1;
  std::vector<Polygon> out;
  std::vector<Polygon> rest = {subject};
  for (std::size_t i = 0; i < convex.size() && !rest.empty(); ++i) {
    const QPointF a = convex[i];
    const QPointF inward = Left(convex[(i + 1) % convex.size()] - a) * -orientation;
    std::vector<Polygon> inside;
    for (const auto& piece : rest) {
      for (auto& beyond : ClipHalfPlaneApart(piece, a, -inward))
        if (std::abs(Area(beyond)) >= 0.25) out.push_back(std::move(beyond));
      for (auto& kept : ClipHalfPlaneApart(piece, a, inward)) inside.push_back(std::move(kept));
    }
    rest = std::move(inside);
  }
  return out;
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double len2 = Dot(ab, ab);
  const double t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
  return Length(p - (a + ab * t));
}

struct Piece {
  Polygon area;  // convex
  int part;
};

// The centre line without repeated points; a stroke without a usable one gets the long axis of
// its outline.
std::vector<QPointF> CleanMedian(const std::vector<QPointF>& median, const QRectF& box) {
  std::vector<QPointF> m;
  for (const auto& p : median)
    if (m.empty() || Length(p - m.back()) > 0.5) m.push_back(p);
  double length = 0;
  for (std::size_t i = 1; i < m.size(); ++i) length += Length(m[i] - m[i - 1]);
  if (m.size() >= 2 && length >= 2) return m;
  const QPointF c = box.center();
  if (box.width() >= box.height()) return {QPointF(box.left(), c.y()), QPointF(box.right() + 1, c.y())};
  return {QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom() + 1)};
}

}  // namespace

std::vector<QPainterPath> CutStroke(const QPainterPath& outline, const std::vector<QPointF>& rawMedian, int parts) {
  std::vector<QPainterPath> result(static_cast<std::size_t>(std::max(parts, 0)));
  for (auto& r : result) r.setFillRule(Qt::WindingFill);
  if (parts <= 0 || outline.isEmpty()) return result;

  std::vector<Polygon> subjects;
  for (const QPolygonF& poly : outline.toSubpathPolygons()) {
    Polygon p(poly.begin(), poly.end());
    if (p.size() > 1 && p.front() == p.back()) p.pop_back();
    if (p.size() >= 3) subjects.push_back(std::move(p));
  }
  const std::vector<QPointF> m = CleanMedian(rawMedian, outline.boundingRect());
  const std::size_t segments = m.size() - 1;
  std::vector<double> s(m.size(), 0.0);
  std::vector<QPointF> d(segments), n(segments);
  for (std::size_t i = 0; i < segments; ++i) {
    d[i] = Unit(m[i + 1] - m[i]);
    n[i] = Left(d[i]);
    s[i + 1] = s[i] + Length(m[i + 1] - m[i]);
  }
  const double total = s.back();
  const double step = total / parts;

  // Half-width of the bands: far enough to reach every point of the outline from the centre line.
  double w = 4;
  for (const auto& poly : subjects)
    for (const auto& p : poly) {
      double best = 1e18;
      for (std::size_t i = 0; i < segments; ++i) best = std::min(best, DistanceToSegment(p, m[i], m[i + 1]));
      w = std::max(w, best + 2);
    }

  // Bisector direction at each inner vertex: the stretch before keeps Dot(X - V, u) <= 0.
  std::vector<QPointF> bisector(m.size(), QPointF(0, 0));
  for (std::size_t v = 1; v + 1 < m.size(); ++v) bisector[v] = Unit(d[v - 1] + d[v]);

  // For a short stretch j whose two bends turn the same way: where the lines of stretches j - 1
  // and j + 1 meet, and the direction that tells them apart.
  std::vector<std::optional<std::pair<QPointF, QPointF>>> bridge(segments);
  for (std::size_t j = 1; j + 1 < segments; ++j) {
    const double before = Cross(d[j - 1], d[j]), after = Cross(d[j], d[j + 1]);
    if (s[j + 1] - s[j] >= 2 * w || before * after <= 0) continue;
    const QPointF u = Unit(d[j - 1] + d[j + 1]);
    const double denom = Cross(d[j - 1], d[j + 1]);
    if (Length(u) == 0 || std::abs(denom) < 1e-6 || Dot(d[j - 1], d[j + 1]) < -0.98) continue;
    const double t = Cross(m[j + 1] - m[j - 1], d[j + 1]) / denom;
    bridge[j] = std::make_pair(m[j - 1] + d[j - 1] * t, u);
  }

  auto at = [&](std::size_t seg, double arc) { return m[seg] + d[seg] * (arc - s[seg]); };
  auto partOf = [&](double arc) { return std::clamp(static_cast<int>(std::floor(arc / step)), 0, parts - 1); };

  std::vector<Piece> pieces;
  // The cap before the pen comes down.
  pieces.push_back({{m[0] - d[0] * w + n[0] * w, m[0] + n[0] * w, m[0] - n[0] * w, m[0] - d[0] * w - n[0] * w}, 0});
  for (std::size_t i = 0; i < segments; ++i) {
    for (int k = 0; k < parts; ++k) {
      // Cut points are computed from the station, never from the stretch's own ends, so the
      // piece on either side of a cut uses the same numbers.
      const double lo = std::max(k * step, s[i]);
      const double hi = k + 1 == parts ? s[i + 1] : std::min((k + 1) * step, s[i + 1]);
      if (hi - lo <= 1e-9) continue;
      const QPointF a = at(i, lo), b = at(i, hi);
      Polygon band = {a + n[i] * w, b + n[i] * w, b - n[i] * w, a - n[i] * w};
      if (i > 0 && Length(bisector[i]) > 0) band = ClipHalfPlane(band, m[i], bisector[i]);
      if (i + 1 < segments && Length(bisector[i + 1]) > 0) band = ClipHalfPlane(band, m[i + 1], -bisector[i + 1]);
      // Across a short stretch, the bisectors of its two bends cross inside the band, and the
      // stretches on either side would both reach beyond the crossing: the bisector of those
      // two stretches divides them there.
      if (i >= 2 && bridge[i - 1]) band = ClipHalfPlane(band, bridge[i - 1]->first, bridge[i - 1]->second);
      if (i + 2 < segments && bridge[i + 1]) band = ClipHalfPlane(band, bridge[i + 1]->first, -bridge[i + 1]->second);
      if (band.size() >= 3) pieces.push_back({std::move(band), k});
    }
    if (i + 1 == segments) break;
    // The wedge on the outer side of the bend at the stretch's end.
    const std::size_t v = i + 1;
    const double turn = Cross(d[i], d[v]);
    const double angle = std::acos(std::clamp(Dot(d[i], d[v]), -1.0, 1.0));
    if (angle < 1e-3) continue;
    const QPointF outIn = turn > 0 ? n[i] : -n[i];
    const QPointF outOut = turn > 0 ? n[v] : -n[v];
    const int steps = std::max(1, static_cast<int>(std::ceil(angle / (std::numbers::pi / 12))));
    const double reach = w / std::cos(angle / (2 * steps));
    Polygon fan = {m[v]};
    const double sign = Cross(outIn, outOut) >= 0 ? 1 : -1;
    for (int j = 0; j <= steps; ++j) {
      const double a = sign * angle * j / steps;
      const QPointF dir(outIn.x() * std::cos(a) - outIn.y() * std::sin(a), outIn.x() * std::sin(a) + outIn.y() * std::cos(a));
      fan.push_back(m[v] + dir * reach);
    }
    pieces.push_back({std::move(fan), partOf(s[v])});
  }
  // The cap after the pen lifts.
  const QPointF e = m.back(), de = d.back(), ne = n.back();
  pieces.push_back({{e + ne * w, e + de * w + ne * w, e + de * w - ne * w, e - ne * w}, parts - 1});

  double outlineArea = 0, partsArea = 0;
  auto add = [&](int part, const Polygon& poly) {
    const double a = std::abs(Area(poly));
    if (poly.size() < 3 || a < 0.25) return;
    partsArea += a;
    result[static_cast<std::size_t>(part)].addPolygon(QPolygonF(poly.begin(), poly.end()));
    result[static_cast<std::size_t>(part)].closeSubpath();
  };
  for (const auto& subject : subjects) outlineArea += std::abs(Area(subject));
  // Each piece gives up what the pieces before it hold. Pieces built side by side only touch;
  // they overlap where a centre line strays from its stroke (the data set has a few) or where a
  // cap reaches into an earlier arm of a hooked stroke, and there the earlier stretch of the
  // stroke keeps the area.
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    std::vector<Polygon> own;
    for (const auto& subject : subjects)
      for (auto& piece : ClipConvex(subject, pieces[p].area)) own.push_back(std::move(piece));
    const QRectF box = QPolygonF(pieces[p].area.begin(), pieces[p].area.end()).boundingRect();
    for (std::size_t q = 0; q < p; ++q) {
      if (pieces[q].part == pieces[p].part) continue;
      const Polygon& other = pieces[q].area;
      if (!box.intersects(QPolygonF(other.begin(), other.end()).boundingRect())) continue;
      std::vector<Polygon> kept;
      for (auto& poly : own) {
        if (poly.size() < 3) continue;
        double shared = 0;
        for (const auto& piece : ClipConvex(poly, other)) shared += std::abs(Area(piece));
        if (shared < 0.25) {
          kept.push_back(std::move(poly));
        } else {
          for (auto& rest : SubtractConvex(poly, other)) kept.push_back(std::move(rest));
        }
      }
      own = std::move(kept);
    }
    for (const auto& poly : own) add(pieces[p].part, poly);
  }

  // A centre line that misses part of its stroke (the data set has a few that stop short or
  // wander) leaves some of the outline to no piece. Such a stroke is cut by plain slabs across
  // the line from its first to its last point instead: less faithful in a bend, never a gap.
  if (partsArea < outlineArea * 0.995) {
    for (auto& r : result) r = QPainterPath(), r.setFillRule(Qt::WindingFill);
    partsArea = 0;
    QPointF axis = Unit(m.back() - m.front());
    if (Length(m.back() - m.front()) < 2) axis = QPointF(1, 0);
    const QPointF across = Left(axis);
    double lo = 1e18, hi = -1e18, side = 0;
    for (const auto& poly : subjects)
      for (const auto& p : poly) {
        lo = std::min(lo, Dot(p - m.front(), axis));
        hi = std::max(hi, Dot(p - m.front(), axis));
        side = std::max(side, std::abs(Dot(p - m.front(), across)));
      }
    side += 8;
    const double width = (hi - lo) / parts;
    for (int k = 0; k < parts; ++k) {
      const double a = k == 0 ? lo - 8 : lo + k * width;
      const double b = k + 1 == parts ? hi + 8 : lo + (k + 1) * width;
      const QPointF pa = m.front() + axis * a, pb = m.front() + axis * b;
      const Polygon slab = {pa + across * side, pb + across * side, pb - across * side, pa - across * side};
      for (const auto& subject : subjects)
        for (const auto& piece : ClipConvex(subject, slab)) add(k, piece);
    }
    return result;
  }
  return result;
}

}  // namespace databuild::media
