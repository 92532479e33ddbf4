#include "structure/similar.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "structure/forms.h"
#include "structure/geometry.h"
#include "structure/sources.h"
#include "structure/stroke_medians.h"
#include "stroke_data.h"
#include "structure/structure_common.h"

namespace databuild::structure {

namespace {

constexpr std::size_t kMostSimilar = 8;
constexpr std::size_t kEnough = 3;
// Two whole characters whose medians lie this close (in units of the character's box) look alike.
constexpr double kOutlineLimit = 0.15;

struct Candidate {
  double score;  // lower is more alike
  int number;    // table number; components come after characters
  std::string ch;
};

struct Entry {
  std::string ch;
  std::string letters;
  std::string layout;  // cjk-decomp arrangement, "" when none
  std::vector<std::string> parts;
  // The distinct parts of two strokes or more with their stroke counts; a shared single stroke
  // (一) says nothing about the look.
  std::vector<std::pair<std::string, std::size_t>> bigParts;
  int number = 99999;
  bool level1 = false;
};

// Where to look for look-alikes without comparing every pair: by stroke count and by part.
struct PoolIndex {
  std::map<std::size_t, std::vector<std::size_t>> byLength;
  std::map<std::string, std::vector<std::size_t>> byPart;
};

std::vector<std::string> Similar(std::size_t self, const std::vector<Entry>& pool, const PoolIndex& index) {
  const Entry& k = pool[self];
  std::vector<Candidate> found;
  std::vector<Candidate> loose;
  std::vector<bool> seen(pool.size());
  seen[self] = true;
  auto consider = [&](std::size_t i) {
    if (seen[i]) return;
    seen[i] = true;
    const Entry& o = pool[i];
    // Level-1 characters first: they are the ones a pupil can tell apart.
    const double levelPenalty = o.level1 ? 0 : 0.5;
    // The same strokes in the same order look most alike; then a component swapped in the same
    // arrangement (湖 糊); then one stroke more, less or changed, which on a many-stroke
    // character (湖 港) changes little of the sequence but much of the look.
    const int d = StrokeEditDistance(k.letters, o.letters, 1);
    if (d == 0) {
      found.push_back({0.5 + levelPenalty, o.number, o.ch});
      return;
    }
    // The larger the shared part, the more alike: 湖 looks like 糊 through 胡 more than like 港
    // through 氵.
    std::size_t sharedStrokes = 0;
    for (const auto& [part, strokes] : k.bigParts)
      if (std::find(o.parts.begin(), o.parts.end(), part) != o.parts.end()) sharedStrokes += strokes;
    const double sharedShare =
        std::min(1.0, static_cast<double>(sharedStrokes) / std::max<std::size_t>(1, k.letters.size()));
    const double strokeGap = std::abs(static_cast<int>(k.letters.size()) - static_cast<int>(o.letters.size()));
    const bool sameArrangement = !k.layout.empty() && k.layout == o.layout && k.parts.size() == o.parts.size();
    if (sharedStrokes > 0 && sameArrangement) {
      found.push_back({2 - sharedShare + levelPenalty + 0.02 * strokeGap, o.number, o.ch});
    } else if (d == 1) {
      found.push_back({(k.letters.size() < 8 ? 1.5 : 3.0) + levelPenalty, o.number, o.ch});
    } else if (sharedStrokes > 0) {
      loose.push_back({4 + levelPenalty + 0.1 * strokeGap, o.number, o.ch});
    }
  };
  for (std::size_t len = k.letters.size() > 0 ? k.letters.size() - 1 : 0; len <= k.letters.size() + 1; ++len)
    if (auto b = index.byLength.find(len); b != index.byLength.end())
      for (std::size_t i : b->second) consider(i);
  for (const auto& p : k.parts)
    if (auto b = index.byPart.find(p); b != index.byPart.end())
      for (std::size_t i : b->second) consider(i);
  // A character with one or two close look-alikes gets looser ones (a shared component in
  // another arrangement) so that a question has enough distractors.
  if (!found.empty() && found.size() < kEnough) found.insert(found.end(), loose.begin(), loose.end());
  auto better = [](const Candidate& a, const Candidate& b) {
    return a.score != b.score ? a.score < b.score : a.number < b.number;
  };
  const std::size_t keep = std::min(found.size(), kMostSimilar);
  std::partial_sort(found.begin(), found.begin() + keep, found.end(), better);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < keep; ++i) out.push_back(found[i].ch);
  return out;
}

// Level-1 characters that the stroke names and components give fewer than three look-alikes
// get level-1 characters of as many strokes whose strokes, drawn, lie alike (门 and 闩 share no
// component and differ in more than one stroke name, yet look alike). Returns how many were
// brought to three.
int AddLookAlikesByOutline(const BuildContext& ctx, const std::vector<Entry>& pool,
                           std::vector<std::vector<std::string>>& similar) {
  std::vector<std::size_t> level1;
  for (std::size_t i = 0; i < pool.size(); ++i)
    if (pool[i].level1) level1.push_back(i);
  std::vector<std::optional<MedianData>> data(pool.size());
  ParallelFor(ctx, level1.size(), [&](std::size_t k) { data[level1[k]] = LoadStrokeMedians(ctx, pool[level1[k]].ch); });
  std::vector<char> completed(pool.size(), 0);
  ParallelFor(ctx, level1.size(), [&](std::size_t k) {
    const std::size_t i = level1[k];
    if (similar[i].size() >= kEnough || !data[i]) return;
    std::vector<std::pair<double, std::size_t>> near;
    for (std::size_t j : level1) {
      if (j == i || !data[j] || data[j]->StrokeCount() != data[i]->StrokeCount()) continue;
      if (std::find(similar[i].begin(), similar[i].end(), pool[j].ch) != similar[i].end()) continue;
      const double d = ShapeDistance(data[j]->medians, data[i]->medians);
      if (d <= kOutlineLimit) near.emplace_back(d, j);
    }
    std::sort(near.begin(), near.end());
    for (std::size_t n = 0; n < near.size() && similar[i].size() < kEnough; ++n) similar[i].push_back(pool[near[n].second].ch);
    completed[i] = similar[i].size() >= kEnough;
  });
  return static_cast<int>(std::count(completed.begin(), completed.end(), 1));
}

void Build(const BuildContext& ctx) {
  const DecompositionTable decompositions = LoadDecompositions(ctx);
  auto letters = LoadStrokeLetters(ctx);
  const auto table = LoadStandardTable(ctx);
  // Components that cnchar-order lacks (氵, 扌) are named from a character containing them.
  std::set<std::string> unnamed;
  for (const auto& [ch, number] : table)
    if (ctx.InProfile(ch))
      if (auto d = decompositions.find(ch); d != decompositions.end())
        for (const auto& c : d->second.components)
          if (IsCharacterToken(c) && !letters.count(c)) unnamed.insert(c);
  const auto borrowed = BorrowStrokeLetters(ctx, letters, unnamed);
  letters.insert(borrowed.begin(), borrowed.end());

  std::map<std::string, Entry> entries;
  auto entryFor = [&](const std::string& ch, int number) {
    Entry e;
    e.ch = ch;
    e.letters = letters.at(ch);
    e.number = number;
    e.level1 = number <= 3500;
    if (auto d = decompositions.find(ch); d != decompositions.end()) {
      // Components that share a stroke (我: 手 and 戈) cannot split the strokes but still give
      // the look.
      const auto plan = PlanOf(d->second);
      e.layout = d->second.layout.substr(0, d->second.layout.find('/'));
      for (const auto& c : plan ? plan->components : d->second.components)
        if (IsCharacterToken(c) && c != ch) e.parts.push_back(c);
    }
    entries[ch] = std::move(e);
  };
  // Keys: the standard characters of the profile and their components; the pool of look-alikes
  // is the same set in the full profile.
  std::vector<std::string> keys;
  std::set<std::string> components;
  for (const auto& [ch, number] : table) {
    if (!ctx.InProfile(ch) || !letters.count(ch)) continue;
    entryFor(ch, number);
    keys.push_back(ch);
  }
  for (const auto& k : std::vector<std::string>(keys))
    for (const auto& p : entries.at(k).parts)
      if (!entries.count(p) && letters.count(p)) {
        entryFor(p, 99999);
        components.insert(p);
        keys.push_back(p);
      }
  std::sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
    return entries.at(a).number != entries.at(b).number ? entries.at(a).number < entries.at(b).number : a < b;
  });

  std::vector<Entry> pool;
  PoolIndex index;
  for (const auto& k : keys) {
    Entry e = entries.at(k);
    for (const auto& p : std::set<std::string>(e.parts.begin(), e.parts.end())) {
      const auto pe = entries.find(p);
      const std::size_t strokes = pe == entries.end() ? 1 : pe->second.letters.size();
      if (strokes >= 2) e.bigParts.emplace_back(p, strokes);
      index.byPart[p].push_back(pool.size());
    }
    index.byLength[e.letters.size()].push_back(pool.size());
    pool.push_back(std::move(e));
  }
  std::vector<std::vector<std::string>> similar(keys.size());
  ParallelFor(ctx, keys.size(), [&](std::size_t i) { similar[i] = Similar(i, pool, index); });
  const int byOutline = AddLookAlikesByOutline(ctx, pool, similar);

  std::vector<std::string> lines;
  int level1 = 0, level1Some = 0, level1Enough = 0, componentEntries = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Entry& e = entries.at(keys[i]);
    if (e.level1 && !components.count(keys[i])) {
      ++level1;
      if (!similar[i].empty()) ++level1Some;
      if (similar[i].size() >= kEnough) ++level1Enough;
    }
    if (similar[i].empty()) continue;
    if (components.count(keys[i])) ++componentEntries;
    std::string line;
    for (const auto& s : similar[i]) line += (line.empty() ? "" : ",") + s;
    lines.push_back(keys[i]);
    lines.push_back(line);
  }
  CopyLicences(ctx, {"cnchar-order", "hanzi"});
  WriteList(ctx, "HanZiSimilarWords.data", lines);

  Report& r = *ctx.report;
  const std::string f = "HanZiSimilarWords.data";
  r.Figure(f, "entries", std::to_string(lines.size() / 2));
  r.Figure(f, "entries of components", std::to_string(componentEntries));
  r.Figure(f, "level-1 characters with any look-alike", std::to_string(level1Some) + " of " + std::to_string(level1));
  r.Figure(f, "of them with three or more", std::to_string(level1Enough));
  r.Figure(f, "level-1 characters completed to three by the drawn shape (medians alike)", std::to_string(byOutline));
  r.Figure(f, "criteria", "same stroke sequence; a shared component in the same arrangement; one stroke "
                          "added, removed or changed (looser: a shared component in another arrangement, "
                          "only to reach three)");
  if (level1 > level1Some)
    r.LeftOut(f, std::to_string(level1 - level1Some) + " level-1 characters without any look-alike by these criteria");
  if (level1Some > level1Enough)
    r.LeftOut(f, std::to_string(level1Some - level1Enough) + " level-1 characters with only one or two look-alikes");
}

}  // namespace

int StrokeEditDistance(const std::string& a, const std::string& b, int limit) {
  const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
  if (std::abs(n - m) > limit) return limit + 1;
  std::vector<int> prev(m + 1), cur(m + 1);
  for (int j = 0; j <= m; ++j) prev[j] = j;
  for (int i = 1; i <= n; ++i) {
    cur[0] = i;
    int rowMin = cur[0];
    for (int j = 1; j <= m; ++j) {
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      rowMin = std::min(rowMin, cur[j]);
    }
    if (rowMin > limit) return limit + 1;
    std::swap(prev, cur);
  }
  return std::min(prev[m], limit + 1);
}

Stage SimilarStage() {
  Stage s;
  s.name = "similar";
  s.outputs = {"Common/HanZiSimilarWords.data"};
  s.inputs = [](const BuildContext& ctx) {
    return StageInputs(ctx, [&]() -> std::vector<std::string> {
      return {DecompositionFile(ctx), StrokeLetterFile(ctx), StandardTableFile(ctx)};
    });
  };
  s.run = Build;
  return s;
}

}  // namespace databuild::structure
