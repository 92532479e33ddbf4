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

std::vector<std::string> ProposeReadings(const Lexicon&, const Annotation& a) {
  // The annotation's phrases have settled every character they hold, in the segmentation a
  // reader would make; an open character stands alone there, so its usual reading, the first,
  // is its reading. A phrase that would break up that segmentation to claim it ("每天都" read
  // as 每|天都) was tried and agreed less often with pinyin-pro over the modern texts.
  std::vector<std::string> proposals(a.tokens.size());
  for (std::size_t k = 0; k < a.tokens.size() && k < a.readings.size(); ++k) {
    const auto alternatives = ReadingAlternatives(a.readings[k]);
    if (alternatives.size() > 1) proposals[k] = alternatives.front();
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
