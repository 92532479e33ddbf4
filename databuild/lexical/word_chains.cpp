#include "word_chains.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/gbk_text.h"

namespace databuild::lexical {

std::vector<std::vector<std::string>> BuildChains(const std::vector<std::string>& words, std::size_t maxWords) {
  std::map<std::string, std::vector<std::string>> byFirst;
  std::vector<std::string> firsts;
  for (const auto& w : words) {
    const auto chars = zintra::gbk::Characters(w);
    if (chars.size() < 2) continue;
    auto& list = byFirst[chars.front()];
    if (list.empty()) firsts.push_back(chars.front());
    if (std::find(list.begin(), list.end(), w) == list.end()) list.push_back(w);
  }
  // The first unused candidate that lets the chain go on, else the first unused one.
  auto pick = [&](const std::vector<std::string>& candidates, const std::set<std::string>& used) -> const std::string* {
    const std::string* fallback = nullptr;
    for (const auto& w : candidates) {
      if (used.count(w)) continue;
      if (!fallback) fallback = &w;
      const auto next = byFirst.find(zintra::gbk::Characters(w).back());
      if (next != byFirst.end() &&
          std::any_of(next->second.begin(), next->second.end(), [&](const auto& n) { return n != w && !used.count(n); }))
        return &w;
    }
    return fallback;
  };
  std::vector<std::vector<std::string>> chains;
  for (const auto& first : firsts) {
    std::vector<std::string> chain;
    std::set<std::string> used;
    for (const std::vector<std::string>* candidates = &byFirst[first]; chain.size() < maxWords;) {
      const std::string* w = pick(*candidates, used);
      if (!w) break;
      chain.push_back(*w);
      used.insert(*w);
      const auto it = byFirst.find(zintra::gbk::Characters(*w).back());
      if (it == byFirst.end()) break;
      candidates = &it->second;
    }
    chains.push_back(std::move(chain));
  }
  return chains;
}

std::vector<std::string> ChainLines(const std::vector<std::vector<std::string>>& chains) {
  std::vector<std::string> lines;
  for (const auto& chain : chains) {
    lines.insert(lines.end(), chain.begin(), chain.end());
    lines.push_back("***");
  }
  return lines;
}

}  // namespace databuild::lexical
