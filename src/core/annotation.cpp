#include "core/annotation.h"

#include <algorithm>
#include <deque>

#include "core/extraction.h"
#include "core/gbk_text.h"
#include "core/zintra_app.h"

namespace zintra {

std::string CollapseBlanks(std::string text) {
  for (std::size_t run = 5; run >= 2; --run) text = gbk::ReplaceAll(text, std::string(run, ' '), " ");
  return text;
}

Annotator::Annotator(const Lexicon& lexicon, std::vector<std::string> punctuation)
    : lexicon_(lexicon), punctuation_(std::move(punctuation)) {
  cuttable_ = !lexicon_.InSomePhrase(U'#') && lexicon_.RecordOf(U'#') < 0 &&
              std::none_of(punctuation_.begin(), punctuation_.end(), [](const std::string& mark) {
                return mark.find_first_of("#&\n\r\t ") != std::string::npos;
              });
}

std::string Annotator::ToPinyin(const std::string& text) const {
  const CodePointText t(text);
  auto matches = lexicon_.FindAll(t);
  std::sort(matches.begin(), matches.end(), [](const PhraseMatch& a, const PhraseMatch& b) {
    return a.phrase != b.phrase ? a.phrase < b.phrase : a.start < b.start;
  });
  // Each phrase in priority order replaces its occurrences that earlier phrases left alone.
  std::vector<std::int32_t> phraseAt(t.cps.size(), -1);
  std::vector<bool> claimed(t.cps.size(), false);
  for (const auto& m : matches) {
    if (std::any_of(claimed.begin() + m.start, claimed.begin() + m.start + m.length, [](bool c) { return c; }))
      continue;
    std::fill_n(claimed.begin() + m.start, m.length, true);
    phraseAt[m.start] = static_cast<std::int32_t>(m.phrase);
  }
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < t.cps.size();) {
    if (phraseAt[i] >= 0) {
      const auto p = static_cast<std::size_t>(phraseAt[i]);
      out += ' ';
      out += CollapseBlanks(std::string(lexicon_.phraseReading(p)));
      i += gbk::Characters(lexicon_.phrase(p)).size();
      continue;
    }
    const int record = lexicon_.RecordOf(t.cps[i]);
    if (record >= 0) {
      out += ' ';
      out += gbk::ReplaceAll(CollapseBlanks(std::string(lexicon_.RecordReadings(record))), " ", "*");
    } else {
      gbk::AppendUtf8(out, t.cps[i]);
    }
    ++i;
  }
  return out;
}

std::string Annotator::SplitCharacters(const std::string& text) const {
  std::string out;
  out.reserve(text.size() * 2);
  const std::string filler = CZintraApp::kFiller;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t cp = gbk::NextCodePoint(text, pos);
    const std::string_view ch(text.data() + start, pos - start);
    if (lexicon_.RecordOf(cp) >= 0) {
      out += '\n';
      out += ch;
      out += '\n';
    } else {
      out += ch;
    }
  }
  for (const auto& mark : punctuation_)
    if (!mark.empty()) out = gbk::ReplaceAll(out, mark, "\n" + mark + "\n");
  return gbk::ReplaceAll(out, filler, "\n" + filler + "\n");
}

namespace {

std::vector<std::string> NonEmptyTrimmedLines(const std::string& text) {
  std::vector<std::string> lines;
  for (const auto& l : gbk::Split(text, "\n")) {
    std::string t = gbk::Trim(l);
    if (!t.empty()) lines.push_back(std::move(t));
  }
  return lines;
}

}  // namespace

void Annotator::TokensAndReadings(const std::string& input, Annotation& a) const {
  std::string text = input;
  for (const char* brk : {"\n", "\t", "\r"}) text = gbk::ReplaceAll(text, brk, "#");
  text = gbk::ReplaceAll(gbk::ReplaceAll(text, "##", "#"), "##", "#");
  text = gbk::ReplaceAll(text, "　", " ");
  text = gbk::ReplaceAll(CollapseBlanks(text), " ", "&");
  static const char* kNumerals[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  for (int d = 0; d <= 9; ++d) text = gbk::ReplaceAll(text, std::string(1, static_cast<char>('0' + d)), kNumerals[d]);
  for (const auto& mark : punctuation_)
    if (!mark.empty()) text = gbk::ReplaceAll(text, mark, "\n" + mark + "\n");
  text = gbk::ReplaceAll(gbk::ReplaceAll(text, "#", "\n#\n"), "&", "\n&\n");

  a.tokens = NonEmptyTrimmedLines(SplitCharacters(text));
  std::string joined;
  for (const auto& t : a.tokens) joined += t;
  std::string reading = gbk::Trim(ToPinyin(joined));
  for (const auto& mark : punctuation_)
    if (!mark.empty()) reading = gbk::ReplaceAll(reading, mark, "\n" + mark + "\n");
  reading = gbk::ReplaceAll(gbk::ReplaceAll(reading, "#", "\n#\n"), "&", "\n&\n");
  reading = gbk::ReplaceAll(reading, " ", "\n\n");
  a.readings = NonEmptyTrimmedLines(reading);
}

Annotation Annotator::AnnotateText(const std::string& input) const {
  Annotation a;
  TokensAndReadings(input, a);
  if (a.readings.size() != a.tokens.size()) {
    a.readings.clear();
    for (const auto& t : a.tokens) a.readings.push_back(ReadingsOf(t));
  }
  return a;
}

std::size_t Annotator::NextCut(const std::string& text, std::size_t from, std::size_t pieceBytes) const {
  // A line break becomes the token "#", which no phrase, record or mark may hold for a cut
  // there to leave every step on both sides as it would be on the whole text; the next
  // character must not be one that joins the line-break run.
  auto joinsBreaks = [](char c) { return c == '\n' || c == '\r' || c == '\t' || c == '#'; };
  if (!cuttable_ || text.size() - from <= pieceBytes) return text.size();
  for (std::size_t p = from + pieceBytes; p < text.size(); ++p)
    if (text[p - 1] == '\n' && !joinsBreaks(text[p])) return p;
  return text.size();
}

std::string Annotator::PinyinBoxOf(const std::string& text, std::size_t pieceBytes) const {
  std::string box;
  // Pieces may disagree on their own while the whole agrees: pair across pieces.
  std::deque<std::string> tokens, readings;
  std::size_t tokenTotal = 0, readingTotal = 0;
  Annotation a;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t to = NextCut(text, from, pieceBytes);
    TokensAndReadings(text.substr(from, to - from), a);
    tokenTotal += a.tokens.size();
    readingTotal += a.readings.size();
    if (tokens.empty() && readings.empty() && a.tokens.size() == a.readings.size()) {
      for (std::size_t i = 0; i < a.tokens.size(); ++i) box += a.tokens[i] + "(" + a.readings[i] + ")\n";
    } else {
      for (auto& t : a.tokens) tokens.push_back(std::move(t));
      for (auto& r : a.readings) readings.push_back(std::move(r));
      for (; !tokens.empty() && !readings.empty(); tokens.pop_front(), readings.pop_front())
        box += tokens.front() + "(" + readings.front() + ")\n";
    }
    from = to;
  }
  if (tokenTotal == readingTotal) return box;
  // The whole text's readings do not line up with its tokens: every token takes its record's.
  box.clear();
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t to = NextCut(text, from, pieceBytes);
    TokensAndReadings(text.substr(from, to - from), a);
    for (const auto& t : a.tokens) box += t + "(" + ReadingsOf(t) + ")\n";
    from = to;
  }
  return box;
}

std::string Annotator::ReadingsOf(const std::string& token) const {
  std::size_t pos = 0;
  if (token.empty()) return {};
  const char32_t cp = gbk::NextCodePoint(token, pos);
  if (pos != token.size()) return {};
  const int record = lexicon_.RecordOf(cp);
  return record >= 0 ? std::string(lexicon_.RecordReadings(record)) : std::string();
}

std::string Annotator::PinyinBox(const Annotation& a) {
  std::string box;
  for (std::size_t i = 0; i < a.tokens.size() && i < a.readings.size(); ++i)
    box += a.tokens[i] + "(" + a.readings[i] + ")\n";
  return box;
}

bool Annotator::HasPolyphonicChoice(const std::string& box) { return gbk::ContainsAfterStart(box, ","); }

std::string Annotator::AnnotateLines(const std::vector<std::string>& lines) const {
  std::string out;
  for (const auto& line : lines) {
    std::string clean = line;
    for (const char* drop : {"\n", "\r", "\t", "　", " "}) clean = gbk::ReplaceAll(clean, drop, "");
    out += clean + "\n" + ToPinyin(clean) + "\n";
  }
  return out;
}

}  // namespace zintra
