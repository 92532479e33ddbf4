/*
 * Builds HanZiForm.data and HanZiRelation.data. Each character of the standard table that the
 * profile admits and that has medians gets its cjk-decomp entry turned into a Plan. The listed
 * components and their narrow-form variants are tried, and SplitStrokes deals the character's
 * strokes out among them. Sources is shared by every step, and LoadMedians must fill its medians
 * before any split, since the split code looks them up with at(). Characters that cannot be split
 * are tallied with a reason. BorrowStrokeLetters reuses the same splitting to read stroke letters
 * off donor characters.
 */
#include "structure/forms.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/gbk_text.h"
#include "structure/stroke_medians.h"
#include "stroke_data.h"
#include "structure/structure_common.h"

namespace databuild::structure {

namespace {

// These reason texts become leftOut, and SplitByDecomposition compares them by value to choose
// which failure to report.
constexpr const char* kNotCharacter = "a component is not an encoded character (cjk-decomp id)";
constexpr const char* kNotPlain = "its decomposition is no plain arrangement of components";
constexpr const char* kUnknownCount = "a component's stroke count is unknown";

// The narrow forms a component takes at the side or bottom of a character. cjk-decomp
// sometimes names the full form; its stroke count then does not add up, and the narrow form
// is tried instead.
const std::map<std::string, std::string>& NarrowForms() {
  // Keys are full forms and values narrow forms. SplitByDecomposition puts a value in place of its
  // key, LoadMedians also loads the value's stroke data, and BorrowStrokeLetters takes a key as
  // naming its narrow form.
  static const std::map<std::string, std::string> forms = {
      {"人", "亻"}, {"手", "扌"}, {"水", "氵"}, {"心", "忄"}, {"言", "讠"}, {"金", "钅"},
      {"食", "饣"}, {"糸", "纟"}, {"犬", "犭"}, {"示", "礻"}, {"衣", "衤"}, {"刀", "刂"},
      {"竹", "⺮"}, {"艸", "艹"}, {"玉", "王"}, {"辵", "辶"}, {"邑", "阝"}, {"阜", "阝"},
      {"网", "罒"}, {"老", "耂"}, {"牛", "牜"}, {"火", "灬"}, {"爪", "爫"}, {"足", "𧾷"}};
  return forms;
}

bool IsStrokeShape(const std::string& token) {
  std::size_t pos = 0;
  // Only the first code point of the token is read.
  const char32_t cp = zintra::gbk::NextCodePoint(token, pos);
  return cp >= 0x31C0 && cp <= 0x31EF;  // CJK Strokes: the shape is a single stroke
}

// The inputs every split reads. Everything except medians is set at load time; LoadMedians fills
// medians afterwards, and the parallel splits only read it.
struct Sources {
  DecompositionTable decompositions;
  std::map<std::string, std::string> letters;
  // The standard-table number of each character. Lower numbers come first in the scope and the
  // donor list, and StandardLevel derives the level from the number.
  std::map<std::string, int> table;
  std::map<std::string, std::vector<Polyline>> medians;  // characters and components with stroke data
};

// The result for one character. On success, components and their 1-based stroke groups share the
// same index; on failure, both lists are empty and leftOut holds the reason.
struct Outcome {
  std::vector<std::string> components;
  std::vector<std::vector<int>> groups;
  std::string leftOut;
  // The whole character is a single component that owns all of its strokes.
  bool single = false;
  bool decomposed = false;  // cjk-decomp names two or more components, whatever became of them
};

// Components that hanzi-writer-data lacks but whose strokes follow another character's, stroke
// for stroke (⻊ is 足 with its last stroke rising).
const std::map<std::string, std::string>& StandIns() {
  static const std::map<std::string, std::string> standIns = {{"⻊", "足"}, {"𧾷", "足"}};
  return standIns;
}

// Stroke counts of common component shapes that neither data set has and cjk-decomp does not
// compose from plain parts.
const std::map<std::string, int>& ShapeStrokeCounts() {
  static const std::map<std::string, int> counts = {{"𠂇", 2}, {"丆", 2}, {"龴", 2}, {"䒑", 3}, {"𠃓", 3},
                                                    {"朩", 4}, {"⺁", 2}, {"⺧", 4}, {"龷", 4}};
  return counts;
}

// Stroke count of a shape: from its stroke data, its stroke names, or the sum over its own
// components (cjk-decomp ids included); 0 when unknown.
int StrokeCountOf(const Sources& src, const std::string& shape, int depth = 4) {
  // The count is tried from measured medians first, then the fixed table, then the length of the
  // stroke-letter string (one letter per stroke), then a single CJK stroke, and only then from the
  // decomposition.
  if (auto m = src.medians.find(shape); m != src.medians.end()) return static_cast<int>(m->second.size());
  if (auto k = ShapeStrokeCounts().find(shape); k != ShapeStrokeCounts().end()) return k->second;
  if (auto l = src.letters.find(shape); l != src.letters.end()) return static_cast<int>(l->second.size());
  if (IsStrokeShape(shape)) return 1;
  // depth limits the recursion through nested decompositions to four levels; deeper than that, the
  // count is unknown.
  if (depth <= 0) return 0;
  const auto d = src.decompositions.find(shape);
  if (d == src.decompositions.end()) return 0;
  const auto plan = PlanOf(d->second);
  if (!plan) return 0;
  int sum = 0;
  for (const auto& c : plan->components) {
    // A part equal to the shape itself counts 0, which stops self-reference; any part whose count
    // is unknown makes the whole sum 0. Parts of 3 and 5 strokes give 8.
    const int n = c == shape ? 0 : StrokeCountOf(src, c, depth - 1);
    if (n == 0) return 0;
    sum += n;
  }
  return sum;
}

std::optional<ComponentShape> ShapeOf(const Sources& src, const std::string& component) {
  // With medians, a component gets both a count and a model for shape matching. With a count
  // alone, model stays empty and SplitStrokes must place the component by layout.
  if (auto m = src.medians.find(component); m != src.medians.end())
    return ComponentShape{static_cast<int>(m->second.size()), m->second};
  if (auto s = StandIns().find(component); s != StandIns().end())
    if (auto m = src.medians.find(s->second); m != src.medians.end())
      return ComponentShape{static_cast<int>(m->second.size()), m->second};
  const int count = StrokeCountOf(src, component);
  if (count == 0) return std::nullopt;
  return ComponentShape{count, {}};
}

// A component that cjk-decomp names by an id (a shape without a code point) is replaced by its
// own parts when those are characters: 高's top 37045 becomes 亠 and 口. Parts arranged
// otherwise than the whole make the arrangement free (shapes alone decide).
std::optional<Plan> WithoutIds(const Sources& src, const Plan& plan) {
  // Character components keep their place; an id is spliced in at its position as its own parts,
  // in their order.
  Plan out{plan.arrangement, {}};
  for (const auto& c : plan.components) {
    if (IsCharacterToken(c)) {
      out.components.push_back(c);
      continue;
    }
    const auto d = src.decompositions.find(c);
    // An id with no decomposition, no plain plan, or an id or bare stroke among its parts makes
    // the whole plan unusable.
    if (d == src.decompositions.end()) return std::nullopt;
    const auto inner = PlanOf(d->second);
    if (!inner) return std::nullopt;
    for (const auto& p : inner->components)
      if (!IsCharacterToken(p) || IsStrokeShape(p)) return std::nullopt;
    if (inner->arrangement != plan.arrangement) out.arrangement = Arrangement::Free;
    out.components.insert(out.components.end(), inner->components.begin(), inner->components.end());
  }
  return out;
}

Outcome SplitByDecomposition(const Sources& src, const std::string& ch, const Outcome& single) {
  // at() requires medians for ch; Build passes only characters in withData, and
  // BorrowStrokeLetters checks medians first.
  const auto& strokes = src.medians.at(ch);

  const auto d = src.decompositions.find(ch);
  // With no entry, or an entry without components, the character stays whole.
  if (d == src.decompositions.end() || d->second.components.empty()) return single;
  for (const auto& c : d->second.components)
    if (IsStrokeShape(c)) return single;  // built from bare strokes: one unit for a pupil
  auto plan = PlanOf(d->second);
  if (!plan) {
    // A lone component without a plain plan leaves the character whole; two or more components
    // without one (shared or crossing strokes, say) are left out.
    if (d->second.components.size() == 1) return single;
    return {{}, {}, kNotPlain};
  }
  if (plan->components.size() == 1) return single;
  const auto flat = WithoutIds(src, *plan);
  if (!flat) return {{}, {}, kNotCharacter};
  plan = flat;

  // The source's components first, then with narrow forms put in where the counts disagree.
  std::vector<std::vector<std::string>> tries = {plan->components};
  std::vector<std::string> allNarrow = plan->components;
  // Each narrowable component gets a try of its own, and one more try narrows them all. For
  // example, 人 and 言 give [人,言], [亻,言], [人,讠], then [亻,讠].
  for (std::size_t i = 0; i < plan->components.size(); ++i) {
    const auto v = NarrowForms().find(plan->components[i]);
    if (v == NarrowForms().end()) continue;
    auto one = plan->components;
    one[i] = v->second;
    tries.push_back(one);
    allNarrow[i] = v->second;
  }
  if (allNarrow != plan->components) tries.push_back(allNarrow);

  std::string reason;
  for (const auto& comps : tries) {
    std::vector<ComponentShape> shapes;
    for (const auto& c : comps) {
      auto s = ShapeOf(src, c);
      // A component whose count is unknown ends this try; kUnknownCount is recorded only while no
      // other reason is.
      if (!s) break;
      shapes.push_back(std::move(*s));
    }
    if (shapes.size() != comps.size()) {
      if (reason.empty()) reason = kUnknownCount;
      continue;
    }
    Split split = SplitStrokes(plan->arrangement, strokes, shapes);
    // The first try that SplitStrokes accepts wins, and any later tries are never examined.
    if (split.leftOut.empty()) return {comps, split.groups, ""};
    // The source's own components decide the reason unless a narrow form got further.
    if (reason.empty() || reason == kUnknownCount || reason == kCountsDiffer) reason = split.leftOut;
  }
  // Every try failed. The reason kept is the first split failure other than kCountsDiffer; failing
  // that, kCountsDiffer; and failing that, kUnknownCount.
  return {{}, {}, reason};
}

// A character of at most this many strokes that no decomposition splits (马, 水, 也, 七) is one
// of the basic single-body characters a pupil learns whole.
constexpr int kBasicStrokes = 4;

Outcome SplitCharacter(const Sources& src, const std::string& ch) {
  const int n = static_cast<int>(src.medians.at(ch).size());
  // The fallback outcome: the character as its own single component, owning strokes 1 to n, e.g.
  // one group [1,2,3,4] for four strokes.
  Outcome single{{ch}, {{}}, "", true};
  for (int s = 1; s <= n; ++s) single.groups[0].push_back(s);
  Outcome split = SplitByDecomposition(src, ch, single);
  // A failed split of a character with at most four strokes still gives a record, as a single
  // body; a longer character keeps its reason and is left out.
  Outcome out = !split.leftOut.empty() && n <= kBasicStrokes ? single : split;
  if (const auto d = src.decompositions.find(ch); d != src.decompositions.end()) {
    const auto plan = PlanOf(d->second);
    // decomposed counts the plan's components when there is a plan, so a triple repeat counts
    // three; otherwise it counts the raw entry's list. It feeds only the level-1 statistics.
    out.decomposed = (plan ? plan->components.size() : d->second.components.size()) >= 2;
  }
  return out;
}

Sources LoadSources(const BuildContext& ctx) {
  ctx.NpmPackage("hanzi-writer-data");  // names the package when it is missing
  Sources src;
  src.decompositions = LoadDecompositions(ctx);
  src.letters = LoadStrokeLetters(ctx);
  src.table = LoadStandardTable(ctx);
  return src;
}

// The characters whose forms are built, in the order of the standard table.
std::vector<std::string> FormScope(const BuildContext& ctx, const Sources& src) {
  std::vector<std::pair<int, std::string>> ordered;
  // The map is keyed by character, so the (number, character) pairs are sorted to restore table
  // order.
  for (const auto& [ch, number] : src.table)
    if (ctx.InProfile(ch)) ordered.emplace_back(number, ch);
  std::sort(ordered.begin(), ordered.end());
  std::vector<std::string> scope;
  for (auto& o : ordered) scope.push_back(std::move(o.second));
  return scope;
}

void LoadMedians(const BuildContext& ctx, Sources& src, const std::vector<std::string>& scope) {
  std::set<std::string> wanted(scope.begin(), scope.end());
  for (const auto& ch : scope)
    if (auto d = src.decompositions.find(ch); d != src.decompositions.end())
      for (const auto& c : d->second.components) {
        if (!IsCharacterToken(c))
          if (auto inner = src.decompositions.find(c); inner != src.decompositions.end())
            wanted.insert(inner->second.components.begin(), inner->second.components.end());
        wanted.insert(c);
        if (auto s = StandIns().find(c); s != StandIns().end()) wanted.insert(s->second);
        if (auto v = NarrowForms().find(c); v != NarrowForms().end()) wanted.insert(v->second);
      }
  const std::vector<std::string> list(wanted.begin(), wanted.end());
  std::vector<std::optional<MedianData>> data(list.size());
  // Each worker writes only its own slot; the map is filled afterwards on this thread.
  ParallelFor(ctx, list.size(), [&](std::size_t i) {
    // Ids have no stroke file and are skipped; an empty load result leaves no medians entry for
    // that shape.
    if (IsCharacterToken(list[i])) data[i] = LoadStrokeMedians(ctx, list[i]);
  });
  for (std::size_t i = 0; i < list.size(); ++i)
    if (data[i]) src.medians[list[i]] = std::move(data[i]->medians);
}

std::string Joined(const std::vector<std::string>& items, const std::string& sep) {
  std::string out;
  // A separator goes in whenever the text so far is non-empty, so "a","b","c" with "," gives
  // "a,b,c".
  for (const auto& i : items) out += (out.empty() ? "" : sep) + i;
  return out;
}

std::vector<std::string> RelationLines(const Sources& src, const std::vector<std::string>& scope) {
  // Family of a component: the level-1 characters that have it as a direct component.
  std::map<std::string, std::vector<std::pair<int, std::string>>> families;
  for (const auto& ch : scope) {
    const int number = src.table.at(ch);
    // Only level-1 characters become family members.
    if (StandardLevel(number) != 1) continue;
    const auto d = src.decompositions.find(ch);
    if (d == src.decompositions.end()) continue;
    const auto plan = PlanOf(d->second);
    std::set<std::string> parts;
    // Parts are gathered in a set, so a character that repeats a component joins that family once,
    // and a character never joins its own family.
    for (const auto& c : plan ? plan->components : d->second.components)
      if (IsCharacterToken(c) && !IsStrokeShape(c) && c != ch) parts.insert(c);
    for (const auto& c : parts) families[c].emplace_back(number, ch);
  }
  std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>> ordered(families.begin(),
                                                                                         families.end());
  // Larger families come first; stable_sort keeps the map's key order among families of equal
  // size.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
  std::vector<std::string> lines;
  for (auto& [key, members] : ordered) {
    // A family needs at least two members. Each kept family becomes two lines: the key, then its
    // members in table order, joined by commas.
    if (members.size() < 2) continue;
    std::sort(members.begin(), members.end());
    std::vector<std::string> chars;
    for (const auto& m : members) chars.push_back(m.second);
    lines.push_back(key);
    lines.push_back(Joined(chars, ","));
  }
  return lines;
}

void Build(const BuildContext& ctx) {
  Sources src = LoadSources(ctx);
  const std::vector<std::string> scope = FormScope(ctx, src);
  LoadMedians(ctx, src, scope);

  std::vector<std::string> withData;
  for (const auto& ch : scope)
    if (src.medians.count(ch)) withData.push_back(ch);
  std::vector<Outcome> outcomes(withData.size());
  // src is only read here, and each worker writes only its own outcome slot.
  ParallelFor(ctx, withData.size(), [&](std::size_t i) { outcomes[i] = SplitCharacter(src, withData[i]); });

  std::vector<std::string> lines;
  LeftOutTally tally, tallyLevel1;
  int multi = 0, singles = 0, level1Multi = 0, level1Candidates = 0;
  for (std::size_t i = 0; i < withData.size(); ++i) {
    const auto& o = outcomes[i];
    const bool level1 = StandardLevel(src.table.at(withData[i])) == 1;
    // A level-1 character counts as a candidate when cjk-decomp gives it two or more components,
    // whether or not the split succeeded.
    if (o.decomposed && level1) ++level1Candidates;
    // A left-out character only feeds the tallies and writes no lines.
    if (!o.leftOut.empty()) {
      tally.Add(o.leftOut, withData[i]);
      if (level1) tallyLevel1.Add(o.leftOut, withData[i]);
      continue;
    }
    std::string groups;
    for (const auto& g : o.groups) groups += GroupText(g);
    // Each record is exactly three lines, which the records figure relies on when it divides by 3.
    // For example, 好 split into 女,子 with strokes 1 to 3 and 4 to 6 gives 好, then 女,子, then
    // [1-3][4-6].
    lines.push_back(withData[i]);
    lines.push_back(Joined(o.components, ","));
    lines.push_back(groups);
    if (o.single) {
      ++singles;
    } else {
      ++multi;
      if (level1) ++level1Multi;
    }
  }
  CopyLicences(ctx, {"hanzi-writer-data", "cnchar-order", "hanzi"});
  WriteList(ctx, "HanZiForm.data", lines);
  const auto relations = RelationLines(src, scope);
  WriteList(ctx, "HanZiRelation.data", relations);

  Report& r = *ctx.report;
  const std::string f = "HanZiForm.data";
  int level1WithData = 0;
  // Adds the bool as 0 or 1.
  for (const auto& ch : withData) level1WithData += StandardLevel(src.table.at(ch)) == 1;
  r.Figure(f, "characters in scope (standard table)", std::to_string(scope.size()));
  r.Figure(f, "of them with stroke data", std::to_string(withData.size()));
  r.Figure(f, "records", std::to_string(lines.size() / 3));
  r.Figure(f, "records with two or more components", std::to_string(multi));
  r.Figure(f, "records of single-component characters (one group of all strokes: no decomposition, "
              "or a basic character of at most four strokes that no decomposition splits)",
           std::to_string(singles));
  r.Figure(f, "level-1 characters with two or more components split",
           std::to_string(level1Multi) + " of " + std::to_string(level1Candidates) +
               " level-1 characters that cjk-decomp splits into two or more components (" +
               std::to_string(level1WithData) +
               " level-1 characters with stroke data)");
  tally.Report(ctx, f);
  r.LeftOut(f, "of all left-out characters, " + std::to_string(tallyLevel1.Total()) + " are level 1");
  // Each family is two lines, hence the division by 2.
  r.Figure("HanZiRelation.data", "component families (key and two or more level-1 members)",
           std::to_string(relations.size() / 2));
}

}  // namespace

// Donors are table characters that have stroke letters and whose direct components name a wanted
// shape, or a full form whose narrow form is wanted; they are tried in table order.
std::map<std::string, std::string> BorrowStrokeLetters(const BuildContext& ctx,
                                                       const std::map<std::string, std::string>& letters,
                                                       const std::set<std::string>& wanted) {
  Sources src;
  src.decompositions = LoadDecompositions(ctx);
  // The caller's letters take the place of LoadStrokeLetters, so StrokeCountOf counts with them.
  src.letters = letters;
  src.table = LoadStandardTable(ctx);
  std::vector<std::pair<int, std::string>> donors;
  for (const auto& [ch, number] : src.table) {
    const auto d = src.decompositions.find(ch);
    if (d == src.decompositions.end() || !letters.count(ch)) continue;
    bool mentions = false;
    for (const auto& c : d->second.components) {
      const auto narrow = NarrowForms().find(c);
      mentions = mentions || wanted.count(c) || (narrow != NarrowForms().end() && wanted.count(narrow->second));
    }
    if (mentions) donors.emplace_back(number, ch);
  }
  std::sort(donors.begin(), donors.end());
  std::vector<std::string> donorChars;
  for (const auto& d : donors) donorChars.push_back(d.second);
  // Medians are loaded for the donors and their components only, with the donor list acting as the
  // scope.
  LoadMedians(ctx, src, donorChars);

  std::map<std::string, std::string> borrowed;
  for (const auto& ch : donorChars) {
    if (!src.medians.count(ch)) continue;
    const std::string& own = letters.at(ch);
    // A donor whose letter count differs from its stroke count would misalign group numbers with
    // letters, so it is skipped.
    if (own.size() != src.medians.at(ch).size()) continue;
    const Outcome o = SplitCharacter(src, ch);
    // Only a real split into several components lends letters, and the first donor to give a shape
    // its letters wins.
    if (!o.leftOut.empty() || o.single) continue;
    for (std::size_t c = 0; c < o.components.size(); ++c) {
      if (!wanted.count(o.components[c]) || borrowed.count(o.components[c])) continue;
      std::string seq;
      // Group entries are 1-based stroke numbers, so the group [2,3] over letters "wxyz" gives
      // "xy".
      for (int s : o.groups[c]) seq += own[s - 1];
      borrowed[o.components[c]] = seq;
    }
    // Stops early once every wanted shape has letters.
    if (borrowed.size() == wanted.size()) break;
  }
  return borrowed;
}

std::optional<Plan> PlanOf(const Decomposition& d) {
  // The layout is a base name with an optional "/mark": "a/m" gives base "a" and mark "m", while
  // "d" gives mark "".
  const std::string base = d.layout.substr(0, d.layout.find('/'));
  const std::string mark = d.layout.size() > base.size() ? d.layout.substr(base.size() + 1) : "";
  // "/m" and "/o" mark components that share or cross strokes (我 is 手 and 戈 sharing a 横,
  // 车 no plain 七 over 十): their strokes cannot be dealt out among them.
  if (mark == "m" || mark == "o") return std::nullopt;
  // A repeat needs exactly one listed component and writes it out the given number of times, so
  // r3d of X becomes X,X,X stacked.
  auto repeat = [&](Arrangement a, int times) -> std::optional<Plan> {
    if (d.components.size() != 1) return std::nullopt;
    return Plan{a, std::vector<std::string>(times, d.components[0])};
  };
  if (base == "ra") return repeat(Arrangement::LeftRight, 2);
  if (base == "rd") return repeat(Arrangement::TopBottom, 2);
  if (base == "r3a") return repeat(Arrangement::LeftRight, 3);
  if (base == "r3d") return repeat(Arrangement::TopBottom, 3);
  if (base == "r3tr") return repeat(Arrangement::Free, 3);
  if (base == "r4sq") return repeat(Arrangement::Free, 4);
  // Every other layout needs at least two components.
  if (d.components.size() < 2) return std::nullopt;
  static const std::set<std::string> enclosures = {"s", "sb", "st", "sl", "sr", "sbl", "sbr", "stl", "str"};
  static const std::set<std::string> free = {"w", "wt", "wb", "wl", "wr", "wtl", "wtr", "wbl", "wbr", "lock", "split"};
  if (base == "a") return Plan{Arrangement::LeftRight, d.components};
  if (base == "d") return Plan{Arrangement::TopBottom, d.components};
  if (enclosures.count(base)) return Plan{Arrangement::Enclosure, d.components};
  if (free.count(base)) return Plan{Arrangement::Free, d.components};
  // Any base not listed here has no plan.
  return std::nullopt;
}

std::string GroupText(const std::vector<int>& group) {
  // Three or more consecutive numbers become a range: 4,5,6 gives "[4-6]", while 4,5 stays "[4,5]"
  // and 4,6,7 stays "[4,6,7]"; an empty group gives "[]".
  bool run = group.size() >= 3;
  for (std::size_t i = 1; i < group.size() && run; ++i) run = group[i] == group[i - 1] + 1;
  if (run) return "[" + std::to_string(group.front()) + "-" + std::to_string(group.back()) + "]";
  std::string out = "[";
  for (std::size_t i = 0; i < group.size(); ++i) out += (i ? "," : "") + std::to_string(group[i]);
  return out + "]";
}

Stage FormsStage() {
  Stage s;
  s.name = "forms";
  s.outputs = {"Common/HanZiForm.data", "Common/HanZiRelation.data"};
  // run is Build, and the outputs name the two files that Build writes.
  s.inputs = StrokeStageInputs;
  s.run = Build;
  return s;
}

}  // namespace databuild::structure
