#include "core/explanations.h"

#include <cctype>
#include <cstdlib>

#include "core/gbk_text.h"
#include "core/store.h"

namespace zintra {

std::string LanguageLabel(ExplanationLanguage language) {
  switch (language) {
    case ExplanationLanguage::Chinese: return "中文";
    case ExplanationLanguage::English: return "English";
    case ExplanationLanguage::Both: return "中英";
  }
  return "中文";
}

std::optional<ExplanationLanguage> LanguageFromLabel(std::string_view label) {
  const std::string l = gbk::Trim(label);
  if (l == "中文" || l == "zh") return ExplanationLanguage::Chinese;
  if (l == "English" || l == "en") return ExplanationLanguage::English;
  if (l == "中英" || l == "both") return ExplanationLanguage::Both;
  return std::nullopt;
}

namespace {

std::string ChineseLines(const WordExplanation& e) {
  if (e.chinese.empty()) return {};
  return e.story.empty() ? e.chinese : e.chinese + "\n故事：" + e.story;
}

bool IsLatin(std::string_view s) {
  for (const auto& ch : gbk::Characters(s)) {
    const unsigned char c = static_cast<unsigned char>(ch[0]);
    // ASCII letters and blanks, and the two-byte UTF-8 of the tone-marked vowels (ā, ü, ...).
    if (ch.size() == 1 ? !(std::isalpha(c) || c == ' ' || c == ',') : ch.size() != 2) return false;
  }
  return !s.empty();
}

}  // namespace

std::string ExplanationToShow(const WordExplanation& e, ExplanationLanguage language) {
  const std::string chinese = ChineseLines(e);
  switch (language) {
    case ExplanationLanguage::Chinese: return chinese.empty() ? e.english : chinese;
    case ExplanationLanguage::English: return e.english.empty() ? chinese : e.english;
    case ExplanationLanguage::Both:
      if (chinese.empty() || e.english.empty()) return chinese + e.english;
      return chinese + "\n" + e.english;
  }
  return chinese;
}

std::string ExplanationToSpeak(const WordExplanation& e) {
  // "（hǎo）优点多的" names the reading for the eye; the voice says the word already.
  std::string out;
  const std::string& text = e.chinese;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 3, "（") == 0) {
      const auto close = text.find("）", i + 3);
      if (close != std::string::npos && IsLatin(std::string_view(text).substr(i + 3, close - i - 3))) {
        i = close + 3;
        continue;
      }
    }
    out += text[i++];
  }
  return gbk::Trim(out);
}

WordExplanation Explanations::Find(const std::string& rawWord) const {
  WordExplanation e;
  e.word = gbk::Trim(rawWord);
  if (e.word.empty()) return e;
  if (Store store = Store::Open(paths_.explanationStore, false)) {
    auto r = store.Query(
        "select ikind, strpinyin, strchinese, strstory, strenglish from tablename where strkeyword=?", {e.word});
    if (r && r->rows > 0) {
      const int kind = std::atoi(r->Cell(0, 0).c_str());
      e.kind = kind >= 1 && kind <= 3 ? static_cast<WordKind>(kind) : WordKind::Unknown;
      e.reading = gbk::Trim(r->Cell(0, 1));
      e.chinese = gbk::Trim(r->Cell(0, 2));
      e.story = gbk::Trim(r->Cell(0, 3));
      e.english = gbk::Trim(r->Cell(0, 4));
      if (e.kind != WordKind::Unknown) return e;
    }
  }
  // Phrases without a written explanation: the phrase dictionary's reading and English.
  if (Store store = Store::Open(paths_.phraseStore, false)) {
    auto r = store.Query("select strpinyin, strexplain from tablename where strkeyword=?", {e.word});
    if (r && r->rows > 0) {
      e.kind = WordKind::Phrase;
      e.reading = gbk::Trim(gbk::ReplaceAll(gbk::ReplaceAll(r->Cell(0, 0), "[", ""), "]", ""));
      e.english = gbk::ReplaceAll(gbk::Trim(r->Cell(0, 1)), "～", e.word);
      if (e.english.rfind("暂无解释", 0) == 0) e.english.clear();
    }
  }
  return e;
}

ExplainedWord Explanations::Explain(const std::string& word, ExplanationLanguage language) const {
  const WordExplanation e = Find(word);
  return {e.reading, ExplanationToShow(e, language), ExplanationToSpeak(e)};
}

std::vector<std::string> Explanations::IdiomsWithChineseExplanation() const {
  std::vector<std::string> idioms;
  Store store = Store::Open(paths_.explanationStore, false);
  if (!store) return idioms;
  store.ForEach("select strkeyword from tablename where ikind=3 and strchinese<>'' order by irank", {},
                [&](sqlite3_stmt* st) {
                  idioms.push_back(ColumnText(st, 0));
                  return true;
                });
  return idioms;
}

}  // namespace zintra
