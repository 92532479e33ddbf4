#pragma once
// What the lexical stages share about each character of the standard table: its level in the
// table, its grade band, its frequency and its readings in order of use.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "sources.h"

namespace databuild::lexical {

// Grade bands: how many of the most frequent level-1 characters a pupil has learnt to write by
// the end of grades 1 to 6 (300, 500, 500, 500, 400 and 300 new characters a year, 2,500 in
// all, the figure of the curriculum standard).
inline constexpr int kGradeBandEnds[6] = {300, 800, 1300, 1800, 2200, 2500};
// The grade level of a level-1 character from its frequency rank (0 = most frequent): 1 to 6
// within the bands, 7 beyond them.
int GradeLevelOfRank(int rank);
// ilevel of every character: level-1 characters by rank of frequency (ties in table order),
// level 2 -> 8, level 3 -> 9.
std::unordered_map<std::string, int> GradeLevels(const std::vector<UnihanCharacter>& table,
                                                 const std::unordered_map<std::string, double>& frequency);

// The readings of a character, most common first: the customary reading (kMandarin), then by
// corpus count, then by the weight of the phrases that read it so, then in the table's order.
// Only readings of the standard table (plus the customary one) are kept.
std::vector<std::string> OrderReadings(const UnihanCharacter& c,
                                       const std::unordered_map<std::string, double>& phraseWeight);

struct Lexicon {
  std::vector<UnihanCharacter> table;  // table order
  std::unordered_map<std::string, std::size_t> index;
  std::unordered_map<std::string, double> frequency;     // summed frequency of the phrases holding it
  std::unordered_map<std::string, double> readingWeight;  // "字|reading" -> summed phrase frequency
  std::unordered_map<std::string, int> level;             // ilevel 1-9

  bool Has(const std::string& ch) const { return index.count(ch) > 0; }
  int TableLevel(const std::string& ch) const;
  int Level(const std::string& ch) const;
  double Frequency(const std::string& ch) const;
  std::vector<std::string> Readings(const UnihanCharacter& c) const;
  // True when every character of the text is in the table (and, with maxTableLevel, at most at
  // that level).
  bool AllInTable(const std::vector<std::string>& chars, int maxTableLevel = 3) const;
};

Lexicon BuildLexicon(const BuildContext& ctx, const std::vector<SourcePhrase>& phrases);
// The lexicon of Unihan and @pinyin-pro/data's complete phrase set, built once per run.
const Lexicon& SharedLexicon(const BuildContext& ctx);

}  // namespace databuild::lexical
