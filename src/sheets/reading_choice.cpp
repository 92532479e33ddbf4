#include "sheets/reading_choice.h"

#include "core/gbk_text.h"

namespace zintra {

std::vector<std::string> ReadingAlternatives(const std::string& reading) {
  std::vector<std::string> out;
  for (std::string part : gbk::Split(reading, ",")) {
    std::string clean;
    for (char c : part)
      if (c != '*' && c != ' ') clean += c;
    if (!clean.empty()) out.push_back(clean);
  }
  return out;
}

namespace {

// Syllable `index` of a phrase reading (one syllable per character, separated by blanks).
std::string Syllable(std::string_view reading, std::size_t index) {
  std::size_t pos = 0, n = 0;
  while (pos < reading.size()) {
    while (pos < reading.size() && reading[pos] == ' ') ++pos;
    const std::size_t end = std::min(reading.find(' ', pos), reading.size());
    if (pos < end && n++ == index) return std::string(reading.substr(pos, end - pos));
    pos = end;
  }
  return {};
}

}  // namespace

std::vector<std::string> ProposeReadings(const Lexicon& lexicon, const Annotation& a) {
  std::vector<std::string> proposals(a.tokens.size());
  // The tokens laid end to end, so that phrases are found across them; each token's first code
  // point is where its character sits.
  std::string joined;
  std::vector<std::size_t> tokenAt;
  std::size_t cps = 0;
  for (const auto& t : a.tokens) {
    tokenAt.push_back(cps);
    cps += CodePointText(t).cps.size();
    joined += t;
  }
  const CodePointText text(joined);
  std::vector<PhraseMatch> matches = lexicon.FindAll(text);
  // The best phrase over each code point: the longest, then the first in priority order.
  std::vector<const PhraseMatch*> best(text.cps.size(), nullptr);
  for (const auto& m : matches)
    for (std::uint32_t p = m.start; p < m.start + m.length && p < best.size(); ++p) {
      const PhraseMatch* b = best[p];
      if (!b || m.length > b->length || (m.length == b->length && m.phrase < b->phrase)) best[p] = &m;
    }
  for (std::size_t k = 0; k < a.tokens.size() && k < a.readings.size(); ++k) {
    const auto alternatives = ReadingAlternatives(a.readings[k]);
    if (alternatives.size() < 2) continue;
    std::string choice = alternatives.front();
    const std::size_t p = tokenAt[k];
    if (p < best.size() && best[p]) {
      const std::string s = Syllable(lexicon.phraseReading(best[p]->phrase), p - best[p]->start);
      for (const auto& alt : alternatives)
        if (alt == s) choice = s;
    }
    proposals[k] = choice;
  }
  return proposals;
}

Annotation WithProposals(const Annotation& a, const std::vector<std::string>& proposals) {
  Annotation out = a;
  for (std::size_t k = 0; k < out.readings.size() && k < proposals.size(); ++k)
    if (!proposals[k].empty()) out.readings[k] = proposals[k];
  return out;
}

}  // namespace zintra
