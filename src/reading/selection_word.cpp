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

namespace {

bool IsChineseCharacter(const std::string& text) {
  std::size_t pos = 0;
  const char32_t cp = gbk::NextCodePoint(text, pos);
  if (pos != text.size()) return false;  // more than one character
  return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0x20000 && cp <= 0x3134F);
}

}  // namespace

std::optional<std::string> PointedCharacter(const CaretText& caret) {
  if (!caret.selection.empty()) {
    const std::string s = gbk::Trim(caret.selection);
    if (!s.empty() && IsChineseCharacter(s)) return s;
    return std::nullopt;
  }
  for (const std::string* side : {&caret.after, &caret.before})
    if (!side->empty() && IsChineseCharacter(*side)) return *side;
  return std::nullopt;
}

}  // namespace zintra::reading
