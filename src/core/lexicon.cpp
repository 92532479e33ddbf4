#include "core/lexicon.h"

#include "core/gbk_text.h"

namespace zintra {
namespace {

std::uint64_t EdgeKey(std::uint32_t node, char32_t cp) { return (static_cast<std::uint64_t>(node) << 21) | cp; }

}  // namespace

CodePointText::CodePointText(std::string_view utf8) {
  cps.reserve(utf8.size() / 2 + 1);
  gbkOffset.reserve(utf8.size() / 2 + 2);
  std::size_t gbk = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const char32_t cp = gbk::NextCodePoint(utf8, pos);
    cps.push_back(cp);
    gbkOffset.push_back(gbk);
    const bool strayByte = cp == 0xFFFD && pos - start == 1;
    gbk += strayByte ? 1 : gbk::CodePointWidth(cp);
  }
  gbkOffset.push_back(gbk);
}

Lexicon::Lexicon(const std::vector<std::string>& phrases, const std::vector<std::string>& readings,
                 const std::vector<std::string>& records)
    : phrases_(phrases), readings_(readings) {
  readings_.resize(phrases_.size());
  widths_.reserve(phrases_.size());
  terminal_.push_back(-1);
  edges_.reserve(phrases_.size() * 2);
  for (std::size_t i = 0; i < phrases_.size(); ++i) {
    widths_.push_back(gbk::Width(phrases_[i]));
    const std::string& p = phrases_[i];
    if (p.empty()) continue;
    std::uint32_t node = 0;
    for (std::size_t pos = 0; pos < p.size();) {
      const char32_t cp = gbk::NextCodePoint(p, pos);
      auto [it, inserted] = edges_.try_emplace(EdgeKey(node, cp), static_cast<std::uint32_t>(terminal_.size()));
      if (inserted) terminal_.push_back(-1);
      node = it->second;
    }
    // The first of identical phrases takes every occurrence; later copies never match.
    if (terminal_[node] < 0) terminal_[node] = static_cast<std::int32_t>(i);
  }
  for (std::size_t r = 0; r < records.size(); r += 6) {
    const std::string& ch = records[r];
    const int index = static_cast<int>(recordReadings_.size());
    recordReadings_.push_back(r + 1 < records.size() ? gbk::Trim(records[r + 1]) : std::string());
    std::size_t pos = 0;
    if (ch.empty()) continue;
    const char32_t cp = gbk::NextCodePoint(ch, pos);
    if (pos == ch.size()) recordOf_.try_emplace(cp, index);
  }
}

std::vector<PhraseMatch> Lexicon::FindAll(const CodePointText& text) const {
  std::vector<PhraseMatch> matches;
  const std::size_t n = text.cps.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t node = 0;
    for (std::size_t j = i; j < n; ++j) {
      auto it = edges_.find(EdgeKey(node, text.cps[j]));
      if (it == edges_.end()) break;
      node = it->second;
      if (terminal_[node] >= 0)
        matches.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j - i + 1),
                           static_cast<std::uint32_t>(terminal_[node])});
    }
  }
  return matches;
}

int Lexicon::RecordOf(char32_t cp) const {
  auto it = recordOf_.find(cp);
  return it == recordOf_.end() ? -1 : it->second;
}

}  // namespace zintra
