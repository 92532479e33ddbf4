#include "voice/dictation.h"

#include <cstdio>

#include "core/gbk_text.h"
#include "voice/smart_interval.h"

namespace zintra::voice {
namespace {

std::string Format(const char* pattern, int a, int b = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}

// A line holding any of these letters is taken for a line of pinyin and not dictated.
constexpr std::string_view kPinyinLetters = "bpmfdtnlegiuahxyzjkqo";

}  // namespace

Dictation::Dictation(DictationHooks hooks, std::vector<std::string> punctuation)
    : hooks_(std::move(hooks)), punctuation_(std::move(punctuation)) {}

std::string Dictation::StripSuffix(const std::string& text, const std::string& suffix) {
  return gbk::ReplaceAll(text, suffix, "");
}

int Dictation::LeadingInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000000000; ++i)
    value = value * 10 + (text[i] - '0');
  return static_cast<int>(negative ? -value : value);
}

namespace {

constexpr std::u32string_view kSentenceEnds = U"。！？；…";
constexpr std::u32string_view kClauseEnds = U"，、";
// Closing quotation marks and brackets belong to the sentence they close.
constexpr std::u32string_view kClosers = U"”’」』）》〉】\"')";

bool OneOf(std::u32string_view set, char32_t cp) { return set.find(cp) != std::u32string_view::npos; }

// The text cut after every run of `ends` and the closers that follow it; the last piece may
// end without a mark. Nothing of the text is dropped.
std::vector<std::string> CutAfter(const std::string& text, std::u32string_view ends) {
  std::vector<std::string> pieces;
  std::size_t start = 0, pos = 0;
  while (pos < text.size()) {
    const char32_t cp = gbk::NextCodePoint(text, pos);
    if (!OneOf(ends, cp)) continue;
    for (std::size_t next = pos; next < text.size(); pos = next) {
      const char32_t follower = gbk::NextCodePoint(text, next);
      if (!OneOf(ends, follower) && !OneOf(kClosers, follower)) break;
    }
    pieces.push_back(text.substr(start, pos - start));
    start = pos;
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

// Consecutive clauses joined while they fit the line; a clause wider than the line alone.
void PackClauses(const std::string& sentence, int lineWidth, std::vector<std::string>& out) {
  std::string line;
  for (const std::string& clause : CutAfter(sentence, kClauseEnds)) {
    if (!line.empty() && static_cast<int>(gbk::Width(line + clause)) > lineWidth) {
      out.push_back(std::move(line));
      line.clear();
    }
    line += clause;
  }
  if (!line.empty()) out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> Dictation::SplitSentences(const std::string& text, int lineWidth) {
  std::vector<std::string> out;
  for (const std::string& paragraph : gbk::Split(gbk::ReplaceAll(text, "\r", ""), "\n")) {
    for (const std::string& sentence : CutAfter(paragraph, kSentenceEnds)) {
      if (lineWidth <= 0 || static_cast<int>(gbk::Width(sentence)) <= lineWidth)
        out.push_back(sentence);
      else
        PackClauses(sentence, lineWidth, out);
    }
  }
  return out;
}

std::vector<std::string> Dictation::KeepSentences(const std::string& text, int lineWidth) {
  std::vector<std::string> kept;
  for (const auto& sentence : SplitSentences(text, lineWidth)) {
    std::string s = gbk::Trim(gbk::ReplaceAll(sentence, "\t", ""));
    if (s.empty() || s.find_first_of(kPinyinLetters) != std::string::npos) continue;
    kept.push_back(std::move(s));
  }
  return kept;
}

void Dictation::Reset() {
  playsPerSentence_ = 3;
  repeatIntervalMs_ = 3000;
  if (hooks_.applyReadingFormat) hooks_.applyReadingFormat();
  sentenceIndex_ = 0;
  paused_ = false;
}

void Dictation::OnPasted(int lineCount) {
  sentenceIndex_ = 0;
  sentenceCount_ = lineCount;
  Reset();
}

void Dictation::OnTts(const std::string& text, int lineWidth) {
  paused_ = false;
  if (!running_) {
    running_ = true;
    Start(text, lineWidth);
    return;
  }
  running_ = false;
  KillTimer(kTimerNextSentence);
  KillTimer(kTimerAwaitReading);
  KillTimer(kTimerRepeat);
  if (hooks_.setReadOnly) hooks_.setReadOnly(false);
}

void Dictation::Start(const std::string& text, int lineWidth) {
  playsDone_ = 0;
  if (gbk::Trim(text).empty()) {
    if (hooks_.notice) hooks_.notice(kNoticeProblem, "没有输入文本！", 3);
    return;
  }
  sentenceIndex_ = 0;
  KillTimer(kTimerNextSentence);
  SetTimer(kTimerNextSentence, 2000);
  if (hooks_.setReadOnly) hooks_.setReadOnly(true);

  sentences_ = KeepSentences(text, lineWidth);
  sentenceCount_ = static_cast<int>(sentences_.size());
  std::string rebuilt;
  for (const auto& s : sentences_) rebuilt += s + "\n";
  if (hooks_.setText) hooks_.setText(rebuilt);

  Speak(Format("现在开始听写。一共有%d句。", sentenceCount_));
}

void Dictation::OnTimer(int id) {
  if (paused_) return;
  switch (id) {
    case kTimerNextSentence: NextSentence(); break;
    case kTimerAwaitReading: AwaitReading(); break;
    case kTimerRepeat: Repeat(); break;
    default: break;
  }
}

void Dictation::NextSentence() {
  if (sentenceIndex_ >= sentenceCount_) {
    KillTimer(kTimerNextSentence);
    Speak("听写已经完成。");
    return;
  }
  if (hooks_.isSpeaking && hooks_.isSpeaking()) return;
  KillTimer(kTimerNextSentence);
  prefix_ = Format("第%d句。", sentenceIndex_ + 1);
  if (hooks_.setPosition) hooks_.setPosition(Format("第%d句/共%d句", sentenceIndex_ + 1, sentenceCount_));
  SelectLine(sentenceIndex_);
  sentence_ = sentenceIndex_ < static_cast<int>(sentences_.size()) ? sentences_[static_cast<std::size_t>(sentenceIndex_)] : "";
  Speak(prefix_ + sentence_);
  if (smartIntervalLevel_ > 0) {
    const RepeatPlan plan = SmartInterval(prefix_ + sentence_, smartIntervalLevel_, punctuation_);
    playsPerSentence_ = plan.plays;
    repeatIntervalMs_ = plan.intervalMs;
  }
  SetTimer(kTimerAwaitReading, 200);
}

void Dictation::AwaitReading() {
  if (hooks_.isSpeaking && hooks_.isSpeaking()) return;
  KillTimer(kTimerAwaitReading);
  ++playsDone_;
  if (playsDone_ < playsPerSentence_) {
    SetTimer(kTimerRepeat, repeatIntervalMs_);
  } else {
    ++sentenceIndex_;
    playsDone_ = 0;
    SetTimer(kTimerNextSentence, 200);
  }
}

void Dictation::Repeat() {
  KillTimer(kTimerRepeat);
  SelectLine(sentenceIndex_);
  Speak(sentence_);
  SetTimer(kTimerAwaitReading, 200);
}

std::optional<std::string> ClipboardTextForDictation(const std::string& clipboard, const NoticeSink& notice) {
  std::string text = gbk::Trim(clipboard);
  if (text.empty()) {
    if (notice) notice(kNoticeProblem, "剪贴板为空！", 3);
    return std::nullopt;
  }
  return text;
}

namespace {

// The C library's classic generator, written out so that the order does not depend on the
// platform's rand().
class ClassicRand {
 public:
  explicit ClassicRand(unsigned seed) : state_(seed) {}
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7fff);
  }

 private:
  unsigned state_;
};

std::vector<std::string> ShuffleOnce(const std::vector<std::string>& lines, unsigned seedSeconds) {
  std::vector<std::string> distinct;
  for (const auto& raw : lines) {
    std::string line = gbk::ReplaceAll(gbk::ReplaceAll(raw, "\r", ""), "\n", "");
    if (gbk::Width(line) <= 1) continue;
    bool seen = false;
    for (const auto& d : distinct) seen = seen || d == line;
    if (!seen) distinct.push_back(std::move(line));
  }
  const std::size_t count = distinct.size();
  std::vector<std::optional<std::string>> slots(count);
  for (auto& line : distinct) {
    std::size_t slot = count;
    // Each attempt reseeds with a new offset; a bound keeps an unlucky generator from looping
    // for ever, and the first free slot takes the line then.
    for (unsigned d = 0; d < 64 * count + 64 && slot == count; ++d) {
      ClassicRand rng(seedSeconds + d * d);
      const std::size_t r = static_cast<std::size_t>(rng.Next()) % count;
      if (!slots[r]) slot = r;
    }
    if (slot == count)
      for (std::size_t i = 0; i < count && slot == count; ++i)
        if (!slots[i]) slot = i;
    slots[slot] = std::move(line);
  }
  std::vector<std::string> out;
  for (auto& s : slots) out.push_back(std::move(*s));
  return out;
}

}  // namespace

std::vector<std::string> ShuffleLines(const std::vector<std::string>& displayLines, unsigned seedSeconds) {
  std::vector<std::string> lines = displayLines;
  for (int pass = 0; pass < 5; ++pass) lines = ShuffleOnce(lines, seedSeconds);
  return lines;
}

}  // namespace zintra::voice
