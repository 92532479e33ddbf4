/*
 * Names each stroke of each in-scope character with the 28 palette names and writes four Common
 * lists. Build loads the decompositions, the cnchar-order letters and the standard table, fills in
 * letters for scope characters cnchar-order lacks, then runs NameStrokes for each character in
 * parallel, each call filling only its own slot. A serial pass afterwards keeps scope order, turns
 * named characters into file lines and tallies left-out ones by reason. StrokeNamesStage wires
 * Build to its outputs and to the shared stroke-stage inputs.
 */
#include "structure/stroke_names.h"

#include <cmath>
#include <optional>
#include <set>

#include "structure/forms.h"
#include "structure/sources.h"
#include "structure/stroke_medians.h"
#include "stroke_data.h"
#include "structure/stroke_palette.h"
#include "structure/structure_common.h"

namespace databuild::structure {

namespace {

// An empty names list marks a character as left out; leftOut then holds the reason the report
// groups it under.
struct Named {
  std::vector<std::string> names;  // empty when left out
  std::string leftOut;
  std::string medians;  // the median line of HanZiMedian.data
};

// A stroke's median as "x,y x,y ...", strokes separated by "|": the handwriting pad compares a
// written stroke with the expected stroke's centre line, and the program has no other source of it.
std::string MedianLine(const MedianData& data) {
  // Coordinates are rounded to whole units: points (100.4, 200.6) and (300, 310) followed by a
  // second stroke give "100,201 300,310|...".
  std::string line;
  for (std::size_t s = 0; s < data.medians.size(); ++s) {
    if (s > 0) line += '|';
    for (std::size_t i = 0; i < data.medians[s].size(); ++i) {
      if (i > 0) line += ' ';
      line += std::to_string(static_cast<int>(std::lround(data.medians[s][i].x))) + ',' +
              std::to_string(static_cast<int>(std::lround(data.medians[s][i].y)));
    }
  }
  return line;
}

Named NameStrokes(const BuildContext& ctx, const DecompositionTable& decompositions,
                  const std::map<std::string, std::string>& letters, const std::string& ch) {
  const auto data = LoadStrokeMedians(ctx, ch);
  // The checks run in a fixed order and the first failing one is the reason recorded; a left-out
  // result carries no names and no medians.
  if (!data) return {{}, "its hanzi-writer-data file cannot be read"};
  const auto l = letters.find(ch);
  if (l == letters.end()) return {{}, "neither cnchar-order nor a character containing it gives its stroke names"};
  // Letter s is paired with medians[s] below, so a count mismatch drops the character instead of
  // naming it partly.
  if (static_cast<int>(l->second.size()) != data->StrokeCount())
    return {{}, "cnchar-order and hanzi-writer-data count its strokes differently"};
  // Looked up once per character, since only letter w depends on it; ContainsComponent searches
  // four levels of the decomposition by default.
  const bool ear = ContainsComponent(decompositions, ch, "阝");
  Named out;
  for (int s = 0; s < data->StrokeCount(); ++s) {
    auto name = PaletteNameOf(l->second[s], data->medians[s], ear);
    // One unknown letter drops the whole character; names are never partial.
    if (!name) return {{}, "cnchar-order uses a stroke letter of unknown type"};
    out.names.push_back(*name);
  }
  out.medians = MedianLine(*data);
  return out;
}

void Build(const BuildContext& ctx) {
  const DecompositionTable decompositions = LoadDecompositions(ctx);
  auto letters = LoadStrokeLetters(ctx);
  const auto table = LoadStandardTable(ctx);
  const std::vector<std::string> scope = StrokeScope(ctx, decompositions);
  // Components such as 氵 are missing from cnchar-order; a character that contains one names
  // its strokes.
  std::set<std::string> missing;
  for (const auto& ch : scope)
    if (!letters.count(ch)) missing.insert(ch);
  const auto borrowed = BorrowStrokeLetters(ctx, letters, missing);
  // std::map insert leaves existing keys unchanged, so cnchar-order's own letters are never
  // replaced by borrowed ones.
  letters.insert(borrowed.begin(), borrowed.end());

  // Presized so each parallel call writes only named[i], as ParallelFor requires; the slots are
  // read only after every worker has joined.
  std::vector<Named> named(scope.size());
  ParallelFor(ctx, scope.size(), [&](std::size_t i) { named[i] = NameStrokes(ctx, decompositions, letters, scope[i]); });

  std::vector<std::string> nameLines, movieLines, medianLines;
  LeftOutTally tally;
  int level1 = 0, standard = 0;
  // Serial pass in scope order, so every output file lists its characters in the same order.
  for (std::size_t i = 0; i < scope.size(); ++i) {
    if (named[i].names.empty()) {
      tally.Add(named[i].leftOut, scope[i]);
      continue;
    }
    std::string line;
    // Names are joined with single spaces, for example 横 竖 撇.
    for (const auto& n : named[i].names) line += (line.empty() ? "" : " ") + n;
    // HanZiBiHuaName.data and HanZiMedian.data alternate a character line with its data line;
    // SwfHanZi.data gets the character alone.
    nameLines.push_back(scope[i]);
    nameLines.push_back(line);
    movieLines.push_back(scope[i]);
    medianLines.push_back(scope[i]);
    medianLines.push_back(named[i].medians);
    // standard counts named characters found in the table, and level1 those whose table number is
    // at most 3500.
    if (auto t = table.find(scope[i]); t != table.end()) {
      ++standard;
      if (StandardLevel(t->second) == 1) ++level1;
    }
  }
  CopyLicences(ctx, {"hanzi-writer-data", "cnchar-order", "hanzi"});
  WriteList(ctx, "HanZiBiHuaName.data", nameLines);
  WriteList(ctx, "SwfHanZi.data", movieLines);
  WriteList(ctx, "HanZiMedian.data", medianLines);

  // HanZiPartName.data alternates each palette name with its number, 1 to 28 in palette order.
  std::vector<std::string> paletteLines;
  for (const auto& name : StrokePalette()) {
    paletteLines.push_back(name);
    paletteLines.push_back(std::to_string(PaletteNumber(name)));
  }
  WriteList(ctx, "HanZiPartName.data", paletteLines);

  Report& r = *ctx.report;
  const std::string f = "HanZiBiHuaName.data";
  r.Figure(f, "characters with stroke data in scope", std::to_string(scope.size()));
  // movieLines has one entry per named character, so its size serves as the named count in every
  // figure.
  r.Figure(f, "characters with stroke names", std::to_string(movieLines.size()));
  r.Figure(f, "of them in the standard table", std::to_string(standard) + " of " + std::to_string(table.size()));
  r.Figure(f, "of them level 1", std::to_string(level1) + " of 3500");
  r.Figure(f, "of them named from a character containing them (cnchar-order lacks them)",
           std::to_string(borrowed.size()));
  r.Figure(f, "stroke names used", "the 28 palette names only (mapping from cnchar-order's letters in stroke_palette.cpp)");
  tally.Report(ctx, f);
  r.Figure("SwfHanZi.data", "characters (stroke data and stroke names)", std::to_string(movieLines.size()));
  // The SwfHanZi.data note appears only when some character was left out.
  if (tally.Total() > 0)
    r.LeftOut("SwfHanZi.data", std::to_string(tally.Total()) +
                                   " characters with stroke data but no stroke names (see HanZiBiHuaName.data)");
  r.Figure("HanZiMedian.data", "characters (stroke medians, 1024 box, y down)", std::to_string(movieLines.size()));
  r.Figure("HanZiPartName.data", "stroke types", std::to_string(StrokePalette().size()) + " pairs, numbered 1 to 28");
}

}  // namespace

// outputs are the four files Build writes; inputs is the shared stroke-stage list, which yields a
// marker instead of throwing when a source is missing.
Stage StrokeNamesStage() {
  Stage s;
  s.name = "strokenames";
  s.outputs = {"Common/HanZiBiHuaName.data", "Common/HanZiPartName.data", "Common/SwfHanZi.data",
               "Common/HanZiMedian.data"};
  s.inputs = StrokeStageInputs;
  s.run = Build;
  return s;
}

}  // namespace databuild::structure
