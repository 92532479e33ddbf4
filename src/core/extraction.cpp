#include "core/extraction.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <random>
#include <set>
#include <unordered_set>

#include "core/gbk_text.h"

namespace zintra {

std::vector<std::string> ExtractCharacters(const Lexicon& lexicon, const std::string& text) {
  std::vector<std::string> out;
  const CodePointText t(text);
  std::unordered_set<char32_t> seen;
  for (std::size_t i = 0; i < t.cps.size() && t.gbkOffset[i] < kCharacterSlots; ++i) {
    const char32_t cp = t.cps[i];
    if (lexicon.RecordOf(cp) < 0 || !seen.insert(cp).second) continue;
    std::string s;
    gbk::AppendUtf8(s, cp);
    out.push_back(std::move(s));
  }
  return out;
}

namespace {

// Marks the code points that earlier phrases have claimed. Each phrase in priority order
// claims its occurrences left to right, skipping those that overlap a claimed place: exactly
// what replacing every occurrence in turn with a filler that never matches does.
class Claims {
 public:
  explicit Claims(std::size_t n) : claimed_(n, false) {}
  bool Free(const PhraseMatch& m) const {
    for (std::uint32_t k = m.start; k < m.start + m.length; ++k)
      if (claimed_[k]) return false;
    return true;
  }
  void Claim(const PhraseMatch& m) { std::fill_n(claimed_.begin() + m.start, m.length, true); }

 private:
  std::vector<bool> claimed_;
};

// Matches grouped by phrase priority, each group in text order.
std::vector<PhraseMatch> InPriorityOrder(std::vector<PhraseMatch> matches) {
  std::sort(matches.begin(), matches.end(), [](const PhraseMatch& a, const PhraseMatch& b) {
    return a.phrase != b.phrase ? a.phrase < b.phrase : a.start < b.start;
  });
  return matches;
}

}  // namespace

std::vector<std::string> ExtractPhrases(const Lexicon& lexicon, const std::string& text) {
  const CodePointText t(text);
  const auto matches = InPriorityOrder(lexicon.FindAll(t));
  Claims claims(t.cps.size());
  std::map<std::size_t, std::uint32_t> slots;   // GB18030 position -> phrase
  std::unordered_set<std::string> insideFound;  // every substring of every found phrase
  for (std::size_t i = 0; i < matches.size();) {
    const std::uint32_t phrase = matches[i].phrase;
    std::size_t end = i;
    while (end < matches.size() && matches[end].phrase == phrase) ++end;
    // The phrase's first occurrence still free decides whether it is taken at all.
    std::size_t first = i;
    while (first < end && !claims.Free(matches[first])) ++first;
    const std::string text(lexicon.phrase(phrase));
    if (first < end && t.gbkOffset[matches[first].start] <= kPhraseLastStart && !insideFound.count(text)) {
      slots.emplace(t.gbkOffset[matches[first].start], phrase);
      const auto chars = gbk::Characters(text);
      for (std::size_t a = 0; a < chars.size(); ++a) {
        std::string sub;
        for (std::size_t b = a; b < chars.size(); ++b) {
          sub += chars[b];
          insideFound.insert(sub);
        }
      }
      for (std::size_t k = first; k < end; ++k)
        if (claims.Free(matches[k])) claims.Claim(matches[k]);
    }
    i = end;
  }
  std::vector<std::string> found;
  for (const auto& [pos, phrase] : slots)
    if (lexicon.phraseWidth(phrase) > 1) found.emplace_back(lexicon.phrase(phrase));
  SortLongestFirst(found);
  return found;
}

void SortLongestFirst(std::vector<std::string>& items) {
  // Per length, the positions that currently hold an item of that length. Step i takes the
  // lowest position of the greatest length and swaps it with position i.
  std::map<std::size_t, std::set<std::size_t>, std::greater<>> byLength;
  std::vector<std::size_t> width(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    width[i] = gbk::Width(items[i]);
    byLength[width[i]].insert(i);
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto longest = byLength.begin();
    const std::size_t j = *longest->second.begin();
    longest->second.erase(longest->second.begin());
    if (j != i) {
      // The item at i moves to j.
      auto& atI = byLength[width[i]];
      atI.erase(i);
      atI.insert(j);
      std::swap(items[i], items[j]);
      std::swap(width[i], width[j]);
    }
    if (longest->second.empty()) byLength.erase(longest);
  }
}

std::vector<std::string> ShuffleList(const std::vector<std::string>& list, std::int64_t seconds) {
  const std::size_t n = list.size();
  std::vector<const std::string*> slots(n, nullptr);
  for (const auto& item : list) {
    for (std::int64_t a = 0;; ++a) {
      std::minstd_rand rng(static_cast<std::minstd_rand::result_type>(seconds + a * a));
      const std::size_t slot = rng() % n;
      if (!slots[slot]) {
        slots[slot] = &item;
        break;
      }
    }
  }
  std::vector<std::string> out;
  out.reserve(n);
  for (auto* s : slots) out.push_back(*s);
  return out;
}

std::vector<std::string> ShuffleList(const std::vector<std::string>& list) {
  return ShuffleList(list, static_cast<std::int64_t>(std::time(nullptr)));
}

void ChoosePhrasesFor(const std::string& c, const std::vector<std::string>& source,
                      const std::vector<std::string>& easy, const PhraseChoice& choice,
                      std::vector<std::string>& chosen) {
  for (int length = 2; length <= 4; ++length) {
    const int wanted = choice.counts[length - 2];
    if (wanted <= 0) continue;
    std::vector<std::string> candidates;
    std::vector<std::size_t> difficulty;
    for (const auto& p : source) {
      if (gbk::Width(p) != static_cast<std::size_t>(2 * length) || !gbk::Contains(p, c)) continue;
      std::string rest = p;
      for (const auto& e : easy)
        if (!e.empty()) rest = gbk::ReplaceAll(rest, e, "");
      candidates.push_back(p);
      difficulty.push_back(gbk::Width(rest));
    }
    SelectionSortAscending(candidates, difficulty);
    int added = 0;
    for (const auto& p : candidates) {
      if (added >= wanted) break;
      const bool overlaps = std::any_of(chosen.begin(), chosen.end(), [&](const std::string& q) {
        return gbk::Contains(p, q) || gbk::Contains(q, p);
      });
      if (overlaps) continue;
      chosen.push_back(p);
      ++added;
    }
  }
}

std::string SentencesForLines(const std::string& box, const std::vector<std::string>& sentences,
                              std::vector<std::string>* phrases, std::size_t perPhrase) {
  std::string out;
  for (std::string line : gbk::Split(box, "\n")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (gbk::Width(line) < 4) continue;
    if (phrases) phrases->push_back(line);
    std::size_t taken = 0;
    for (const auto& s : sentences) {
      if (taken >= perPhrase) break;
      if (gbk::Contains(s, line)) {
        out += s + "\n";
        ++taken;
      }
    }
  }
  return out;
}

std::string ShuffleLines(const std::string& box, std::int64_t seconds) {
  std::string text = box;
  for (int pass = 0; pass < 5; ++pass) {
    std::vector<std::string> lines;
    std::unordered_set<std::string> seen;
    for (std::string line : gbk::Split(text, "\n")) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (gbk::Width(line) > 1 && seen.insert(line).second) lines.push_back(line);
    }
    text = lines.empty() ? std::string() : JoinLines(ShuffleList(lines, seconds));
  }
  return text;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace zintra
