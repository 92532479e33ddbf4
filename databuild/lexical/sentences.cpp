#include "sentences.h"

#include "core/gbk_text.h"

namespace databuild::lexical {

std::vector<std::string> SplitSentences(const std::string& paragraph) {
  std::vector<std::string> out;
  const auto chars = zintra::gbk::Characters(paragraph);
  std::string current;
  auto flush = [&] {
    const std::string s = zintra::gbk::Trim(current);
    if (zintra::gbk::Characters(s).size() >= 4) out.push_back(s);
    current.clear();
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    current += chars[i];
    const bool end = chars[i] == "。" || chars[i] == "！" || chars[i] == "？" || chars[i] == "；";
    if (!end) continue;
    while (i + 1 < chars.size() && (chars[i + 1] == "”" || chars[i + 1] == "’" || chars[i + 1] == "」")) current += chars[++i];
    flush();
  }
  flush();
  return out;
}

}  // namespace databuild::lexical
