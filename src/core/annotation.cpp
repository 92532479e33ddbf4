#include "core/annotation.h"

#include <algorithm>
#include <deque>

#include "core/extraction.h"
#include "core/gbk_text.h"
#include "core/zintra_app.h"

namespace zintra {

namespace {

// gbk::ReplaceAll in place; a text without the pattern (most marks, in most texts) is neither
// copied nor allocated.
void Replace(std::string& text, std::string_view from, std::string_view to) {
  if (text.find(from) != std::string::npos) text = gbk::ReplaceAll(text, from, to);
}

}  // namespace

std::string CollapseBlanks(std::string text) {
  for (std::size_t run = 5; run >= 2; --run) Replace(text, std::string(run, ' '), " ");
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
  // Readings rarely hold runs of blanks: only those pay for collapsing them.
  auto collapsed = [](std::string_view reading) {
    return reading.find("  ") == std::string_view::npos ? std::string(reading) : CollapseBlanks(std::string(reading));
  };
  for (std::size_t i = 0; i < t.cps.size();) {
    if (phraseAt[i] >= 0) {
      const auto p = static_cast<std::size_t>(phraseAt[i]);
      out += ' ';
      out += collapsed(lexicon_.phraseReading(p));
      const std::string_view phrase = lexicon_.phrase(p);
      for (std::size_t pos = 0; pos < phrase.size(); ++i) gbk::NextCodePoint(phrase, pos);
      continue;
    }
    const int record = lexicon_.RecordOf(t.cps[i]);
    if (record >= 0) {
      out += ' ';
      std::string readings = collapsed(lexicon_.RecordReadings(record));
      std::replace(readings.begin(), readings.end(), ' ', '*');
      out += readings;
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
    if (!mark.empty()) Replace(out, mark, "\n" + mark + "\n");
  return gbk::ReplaceAll(out, filler, "\n" + filler + "\n");
}

namespace {

// The trimmed non-empty lines of the text, as views into it.
void NonEmptyTrimmedLines(std::string_view text, std::vector<std::string_view>& lines) {
  lines.clear();
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = gbk::TrimView(text.substr(pos, end - pos));
    if (!line.empty()) lines.push_back(line);
    pos = end + 1;
  }
}

std::vector<std::string> Owned(const std::vector<std::string_view>& views) {
  return std::vector<std::string>(views.begin(), views.end());
}

}  // namespace

void Annotator::TokensAndReadings(const std::string& input, Lines& out) const {
  std::string text = input;
  for (const char* brk : {"\n", "\t", "\r"}) Replace(text, brk, "#");
  text = gbk::ReplaceAll(gbk::ReplaceAll(text, "##", "#"), "##", "#");
  Replace(text, "　", " ");
  text = gbk::ReplaceAll(CollapseBlanks(text), " ", "&");
  static const char* kNumerals[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  for (int d = 0; d <= 9; ++d) Replace(text, std::string(1, static_cast<char>('0' + d)), kNumerals[d]);
  for (const auto& mark : punctuation_)
    if (!mark.empty()) Replace(text, mark, "\n" + mark + "\n");
  text = gbk::ReplaceAll(gbk::ReplaceAll(text, "#", "\n#\n"), "&", "\n&\n");

  out.split = SplitCharacters(text);
  NonEmptyTrimmedLines(out.split, out.tokens);
  std::string joined;
  joined.reserve(out.split.size());
  for (const auto& t : out.tokens) joined += t;
  std::string reading = gbk::Trim(ToPinyin(joined));
  for (const auto& mark : punctuation_)
    if (!mark.empty()) Replace(reading, mark, "\n" + mark + "\n");
  reading = gbk::ReplaceAll(gbk::ReplaceAll(reading, "#", "\n#\n"), "&", "\n&\n");
  out.reading = gbk::ReplaceAll(reading, " ", "\n\n");
  NonEmptyTrimmedLines(out.reading, out.readings);
}

Annotation Annotator::AnnotateText(const std::string& input) const {
  Lines lines;
  TokensAndReadings(input, lines);
  Annotation a;
  a.tokens = Owned(lines.tokens);
  if (lines.readings.size() == lines.tokens.size()) {
    a.readings = Owned(lines.readings);
  } else {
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
  auto line = [&box](std::string_view token, std::string_view reading) {
    box += token;
    box += '(';
    box += reading;
    box += ")\n";
  };
  // Pieces may disagree on their own while the whole agrees: pair across pieces.
  std::deque<std::string> tokens, readings;
  std::size_t tokenTotal = 0, readingTotal = 0;
  Lines lines;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t to = NextCut(text, from, pieceBytes);
    TokensAndReadings(text.substr(from, to - from), lines);
    tokenTotal += lines.tokens.size();
    readingTotal += lines.readings.size();
    if (tokens.empty() && readings.empty() && lines.tokens.size() == lines.readings.size()) {
      for (std::size_t i = 0; i < lines.tokens.size(); ++i) line(lines.tokens[i], lines.readings[i]);
    } else {
      tokens.insert(tokens.end(), lines.tokens.begin(), lines.tokens.end());
      readings.insert(readings.end(), lines.readings.begin(), lines.readings.end());
      for (; !tokens.empty() && !readings.empty(); tokens.pop_front(), readings.pop_front())
        line(tokens.front(), readings.front());
    }
    from = to;
  }
  if (tokenTotal == readingTotal) return box;
  // The whole text's readings do not line up with its tokens: every token takes its record's.
  box.clear();
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t to = NextCut(text, from, pieceBytes);
    TokensAndReadings(text.substr(from, to - from), lines);
    for (const auto& t : lines.tokens) line(t, ReadingsOf(std::string(t)));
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
