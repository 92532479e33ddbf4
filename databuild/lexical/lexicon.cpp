#include "lexicon.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "core/gbk_text.h"

namespace databuild::lexical {

int GradeLevelOfRank(int rank) {
  for (int band = 0; band < 6; ++band)
    if (rank < kGradeBandEnds[band]) return band + 1;
  return 7;
}

std::unordered_map<std::string, int> GradeLevels(const std::vector<UnihanCharacter>& table,
                                                 const std::unordered_map<std::string, double>& frequency) {
  std::vector<const UnihanCharacter*> first;
  std::unordered_map<std::string, int> out;
  for (const auto& c : table) {
    if (c.tableLevel == 1) first.push_back(&c);
    else out[c.ch] = c.tableLevel == 2 ? 8 : 9;
  }
  auto freq = [&](const UnihanCharacter* c) {
    const auto it = frequency.find(c->ch);
    return it == frequency.end() ? 0.0 : it->second;
  };
  std::stable_sort(first.begin(), first.end(), [&](const auto* a, const auto* b) { return freq(a) > freq(b); });
  for (std::size_t i = 0; i < first.size(); ++i) out[first[i]->ch] = GradeLevelOfRank(static_cast<int>(i));
  return out;
}

std::vector<std::string> OrderReadings(const UnihanCharacter& c,
                                       const std::unordered_map<std::string, double>& phraseWeight) {
  std::vector<std::string> readings = c.standardReadings;
  if (!c.mandarin.empty() && std::find(readings.begin(), readings.end(), c.mandarin) == readings.end())
    readings.insert(readings.begin(), c.mandarin);
  auto count = [&](const std::string& r) {
    const auto it = c.readingCounts.find(r);
    return it == c.readingCounts.end() ? 0L : it->second;
  };
  auto weight = [&](const std::string& r) {
    const auto it = phraseWeight.find(c.ch + "|" + r);
    return it == phraseWeight.end() ? 0.0 : it->second;
  };
  std::stable_sort(readings.begin(), readings.end(), [&](const std::string& a, const std::string& b) {
    const bool ma = a == c.mandarin, mb = b == c.mandarin;
    if (ma != mb) return ma;
    if (count(a) != count(b)) return count(a) > count(b);
    return weight(a) > weight(b);
  });
  return readings;
}

int Lexicon::TableLevel(const std::string& ch) const {
  const auto it = index.find(ch);
  return it == index.end() ? 0 : table[it->second].tableLevel;
}

int Lexicon::Level(const std::string& ch) const {
  const auto it = level.find(ch);
  return it == level.end() ? 0 : it->second;
}

double Lexicon::Frequency(const std::string& ch) const {
  const auto it = frequency.find(ch);
  return it == frequency.end() ? 0.0 : it->second;
}

std::vector<std::string> Lexicon::Readings(const UnihanCharacter& c) const { return OrderReadings(c, readingWeight); }

bool Lexicon::AllInTable(const std::vector<std::string>& chars, int maxTableLevel) const {
  for (const auto& ch : chars) {
    const int l = TableLevel(ch);
    if (l == 0 || l > maxTableLevel) return false;
  }
  return true;
}

const Lexicon& SharedLexicon(const BuildContext& ctx) {
  static std::mutex mutex;
  static std::map<std::string, Lexicon> cache;
  const std::string key = ctx.unihanDir + "|" + PinyinProFile(ctx, "complete");
  std::lock_guard lock(mutex);
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  Lexicon lex = BuildLexicon(ctx, LoadPinyinPro(ctx, "complete"));
  return cache[key] = std::move(lex);
}

Lexicon BuildLexicon(const BuildContext& ctx, const std::vector<SourcePhrase>& phrases) {
  Lexicon lex;
  lex.table = LoadUnihan(ctx);
  for (std::size_t i = 0; i < lex.table.size(); ++i) lex.index[lex.table[i].ch] = i;
  for (const auto& p : phrases) {
    const auto chars = zintra::gbk::Characters(p.text);
    const auto syllables = zintra::gbk::Split(p.reading, " ");
    for (std::size_t i = 0; i < chars.size(); ++i) {
      lex.frequency[chars[i]] += p.frequency;
      if (syllables.size() == chars.size()) lex.readingWeight[chars[i] + "|" + syllables[i]] += p.frequency;
    }
  }
  lex.level = GradeLevels(lex.table, lex.frequency);
  return lex;
}

}  // namespace databuild::lexical
