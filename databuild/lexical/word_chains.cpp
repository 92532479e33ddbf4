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
  std::vector<std::vector<std::string>> chains;
  for (const auto& first : firsts) {
    std::vector<std::string> chain{byFirst[first].front()};
    std::set<std::string> used{chain.front()};
    while (chain.size() < maxWords) {
      const std::string last = zintra::gbk::Characters(chain.back()).back();
      const auto it = byFirst.find(last);
      if (it == byFirst.end()) break;
      const auto next = std::find_if(it->second.begin(), it->second.end(), [&](const auto& w) { return !used.count(w); });
      if (next == it->second.end()) break;
      chain.push_back(*next);
      used.insert(*next);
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
