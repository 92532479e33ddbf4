#include "reading/selection_word.h"

#include "core/gbk_text.h"

namespace zintra::reading {

std::optional<std::string> EnglishWordFromSelection(const std::string& selected) {
  std::string s = selected;
  for (const char* brk : {"\n", "\r", "\t"}) s = gbk::ReplaceAll(s, brk, "*");
  if (gbk::ContainsAfterStart(s, "*")) s = s.substr(0, s.find('*'));
  for (const char* mark : {"(", ")", ",", ".", "!", "\"", "?"}) s = gbk::ReplaceAll(s, mark, " ");
  s = gbk::Trim(s);
  // Chinese punctuation and characters are all double-byte: ASCII alone is what remains.
  if (s.empty() || !gbk::IsAscii(s)) return std::nullopt;
  return s;
}

}  // namespace zintra::reading
