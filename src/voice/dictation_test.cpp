#include "voice/dictation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace zintra::voice {
namespace {

// Window timers on a manual clock: a timer repeats at its period until it is killed.
class ManualClock {
 public:
  void Set(int id, int ms) { timers_[id] = {ms, now_ + ms}; }
  void Kill(int id) { timers_.erase(id); }
  bool Running(int id) const { return timers_.count(id) != 0; }
  int now() const { return now_; }
  // Fires every timer that falls due up to now + ms, earliest first.
  void Advance(int ms, const std::function<void(int)>& onTimer) {
    const int until = now_ + ms;
    for (;;) {
      auto next = std::min_element(timers_.begin(), timers_.end(),
                                   [](auto& a, auto& b) { return a.second.due < b.second.due; });
      if (next == timers_.end() || next->second.due > until) break;
      const int id = next->first;
      now_ = next->second.due;
      next->second.due += std::max(next->second.period, 1);
      onTimer(id);
    }
    now_ = until;
  }

 private:
  struct Timer {
    int period;
    int due;
  };
  std::map<int, Timer> timers_;
  int now_ = 0;
};

// A voice that speaks every text for a fixed time on the manual clock.
struct Spoken {
  int at;
  std::string text;
};

class DictationTest : public ::testing::Test {
 protected:
  static constexpr int kSpeechMs = 1000;

  DictationTest() : dictation_(Hooks(), {"。", "，"}) {}

  DictationHooks Hooks() {
    DictationHooks h;
    h.speak = [this](const std::string& t) {
      spoken_.push_back({clock_.now(), t});
      speakingUntil_ = clock_.now() + kSpeechMs;
    };
    h.isSpeaking = [this] { return clock_.now() < speakingUntil_; };
    h.setTimer = [this](int id, int ms) { clock_.Set(id, ms); };
    h.killTimer = [this](int id) { clock_.Kill(id); };
    h.setPosition = [this](const std::string& p) { positions_.push_back(p); };
    h.notice = [this](int kind, const std::string& text, int seconds) {
      notices_.push_back(std::to_string(kind) + " " + text + " " + std::to_string(seconds));
    };
    h.setText = [this](const std::string& t) { text_ = t; };
    h.setReadOnly = [this](bool ro) { readOnly_ = ro; };
    h.selectLine = [this](int line) { selected_.push_back(line); };
    h.applyReadingFormat = [this] { ++formatted_; };
    return h;
  }
  void Advance(int ms) {
    clock_.Advance(ms, [this](int id) { dictation_.OnTimer(id); });
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (auto& s : spoken_) out.push_back(s.text);
    return out;
  }

  ManualClock clock_;
  std::vector<Spoken> spoken_;
  int speakingUntil_ = 0;
  std::vector<std::string> positions_, notices_;
  std::string text_;
  bool readOnly_ = false;
  std::vector<int> selected_;
  int formatted_ = 0;
  Dictation dictation_;
};

const std::string kThreeLines = "我们是好朋友。\nwǒ men shì hǎo péng yǒu\n\t今天天气很好。\n";

TEST_F(DictationTest, WalksTheTextWithFixedRepeatsAndPauses) {
  dictation_.SetSmartIntervalLevel(0);
  dictation_.OnTts(kThreeLines);
  EXPECT_TRUE(dictation_.running());
  EXPECT_TRUE(readOnly_);
  EXPECT_EQ(text_, "我们是好朋友。\n今天天气很好。\n");
  EXPECT_EQ(dictation_.sentenceCount(), 2);
  Advance(60000);

  // The announcement; 1100 after 2 s; each reading polled every 200 ms; 3 s between readings.
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "现在开始听写。一共有2句。"},
      {2000, "第1句。我们是好朋友。"}, {6000, "我们是好朋友。"}, {10000, "我们是好朋友。"},
      {11200, "第2句。今天天气很好。"}, {15200, "今天天气很好。"}, {19200, "今天天气很好。"},
      {20400, "听写已经完成。"},
  };
  ASSERT_EQ(spoken_.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(spoken_[i].at, expected[i].first) << i;
    EXPECT_EQ(spoken_[i].text, expected[i].second) << i;
  }
  EXPECT_EQ(positions_, (std::vector<std::string>{"第1句/共2句", "第2句/共2句"}));
  EXPECT_EQ(selected_, (std::vector<int>{0, 0, 0, 1, 1, 1}));
  EXPECT_FALSE(clock_.Running(kTimerNextSentence));
  EXPECT_FALSE(clock_.Running(kTimerAwaitReading));
  EXPECT_FALSE(clock_.Running(kTimerRepeat));
  // Finished, but still running and read-only until "朗读" is pressed again.
  EXPECT_TRUE(dictation_.TtsChecked());
  EXPECT_TRUE(readOnly_);
  dictation_.OnTts("");
  EXPECT_FALSE(dictation_.running());
  EXPECT_FALSE(readOnly_);
}

TEST_F(DictationTest, SmartIntervalFollowsEachSentence) {
  ASSERT_EQ(dictation_.smartIntervalLevel(), 2);
  // "第1句。你好。" counts 9 bytes: 3 readings 3 s apart. "第2句。" + 13 characters counts
  // 31 bytes: 5 readings 5 s apart.
  dictation_.OnTts("你好。一二三四五六七八九十一二三。");
  Advance(2000);
  EXPECT_EQ(dictation_.playsPerSentence(), 3);
  EXPECT_EQ(dictation_.repeatIntervalMs(), 3000);
  Advance(100000);
  std::vector<int> secondSentence;
  for (auto& s : spoken_)
    if (s.text.find("一二三") != std::string::npos) secondSentence.push_back(s.at);
  ASSERT_EQ(secondSentence.size(), 5u);
  for (std::size_t i = 1; i < secondSentence.size(); ++i)
    EXPECT_EQ(secondSentence[i] - secondSentence[i - 1], kSpeechMs + 5000);
  EXPECT_EQ(dictation_.playsPerSentence(), 5);
  EXPECT_EQ(dictation_.repeatIntervalMs(), 5000);
  EXPECT_EQ(spoken_.back().text, "听写已经完成。");
}

TEST_F(DictationTest, OnlyPinyinOrBlankLinesGiveNoSentences) {
  dictation_.OnTts("bā\n\t\t\n   \nhǎo\n");
  EXPECT_EQ(dictation_.sentenceCount(), 0);
  Advance(2000);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"现在开始听写。一共有0句。", "听写已经完成。"}));
  EXPECT_FALSE(clock_.Running(kTimerNextSentence));
}

TEST_F(DictationTest, EmptyTextIsRefusedButTheCommandStaysChecked) {
  dictation_.OnTts(" \n\t");
  EXPECT_EQ(notices_, (std::vector<std::string>{"1 没有输入文本！ 3"}));
  EXPECT_TRUE(dictation_.running());
  EXPECT_TRUE(spoken_.empty());
  EXPECT_FALSE(clock_.Running(kTimerNextSentence));
  EXPECT_FALSE(readOnly_);
}

TEST_F(DictationTest, KeypadPlusSkipsTheRepeatsAndPauseFreezesTheCycle) {
  dictation_.SetSmartIntervalLevel(0);
  dictation_.OnTts(kThreeLines);
  Advance(2000);  // the first reading of sentence 1 is under way
  dictation_.SkipSentence();
  Advance(1200);  // it ends at 3000; sentence 2 follows 200 ms later
  ASSERT_EQ(spoken_.size(), 3u);
  EXPECT_EQ(spoken_.back().at, 3200);
  EXPECT_EQ(spoken_.back().text, "第2句。今天天气很好。");

  dictation_.TogglePause();
  EXPECT_TRUE(dictation_.PauseChecked());
  Advance(30000);
  EXPECT_EQ(spoken_.size(), 3u);
  EXPECT_EQ(dictation_.playsDone(), 0);
  EXPECT_TRUE(clock_.Running(kTimerAwaitReading));  // frozen, not lost
  dictation_.TogglePause();
  Advance(200);
  EXPECT_EQ(dictation_.playsDone(), 1);
  EXPECT_TRUE(clock_.Running(kTimerRepeat));

  // Stopping kills every dictation timer and clears the pause.
  dictation_.TogglePause();
  dictation_.OnTts("");
  EXPECT_FALSE(dictation_.paused());
  for (int id : {kTimerNextSentence, kTimerAwaitReading, kTimerRepeat}) EXPECT_FALSE(clock_.Running(id));
}

TEST_F(DictationTest, CombosAndIntervalCommands) {
  dictation_.SetPlaysFromCombo("10次");
  EXPECT_EQ(dictation_.playsPerSentence(), 10);
  dictation_.SetIntervalFromCombo("500秒");
  EXPECT_EQ(dictation_.repeatIntervalMs(), 500000);
  dictation_.SetIntervalFromCombo("abc");
  EXPECT_EQ(dictation_.repeatIntervalMs(), 0);

  dictation_.ToggleSmartInterval();
  EXPECT_FALSE(dictation_.SmartIntervalChecked());
  dictation_.ToggleSmartInterval();
  EXPECT_TRUE(dictation_.LevelChecked(2));
  dictation_.SetSmartIntervalLevel(5);
  EXPECT_TRUE(dictation_.LevelChecked(5));
  EXPECT_FALSE(dictation_.LevelChecked(2));
  dictation_.ToggleSmartInterval();
  EXPECT_EQ(dictation_.smartIntervalLevel(), 0);

  dictation_.Reset();
  EXPECT_EQ(dictation_.playsPerSentence(), 3);
  EXPECT_EQ(dictation_.repeatIntervalMs(), 3000);
  EXPECT_EQ(formatted_, 1);
  dictation_.OnPasted(7);
  EXPECT_EQ(dictation_.sentenceCount(), 7);
  EXPECT_EQ(dictation_.sentenceIndex(), 0);
}

// Whatever the width of the box, a sentence ends at its punctuation, never at the screen's
// edge; a closing quotation mark stays with its sentence.
TEST(DictationSentences, WholeSentencesAtAnyBoxWidth) {
  const std::string text = "今天天气很好，我们去公园玩。小明说：“好啊！”";
  const std::vector<std::string> whole = {"今天天气很好，我们去公园玩。", "小明说：“好啊！”"};
  const std::vector<std::string> clauses = {"今天天气很好，", "我们去公园玩。", "小明说：“好啊！”"};
  const struct {
    int lineWidth;
    std::vector<std::string> sentences;
  } cases[] = {
      {0, whole}, {200, whole}, {28, whole},
      // Narrower than the first sentence: cut after the comma, and nowhere inside a clause.
      {26, clauses}, {16, clauses}, {6, clauses}, {2, clauses},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dictation::SplitSentences(text, c.lineWidth), c.sentences) << c.lineWidth;
    EXPECT_EQ(Dictation::KeepSentences(text, c.lineWidth), c.sentences) << c.lineWidth;
  }
}

TEST(DictationSentences, PunctuationRunsParagraphsAndClausePacking) {
  const struct {
    std::string text;
    int lineWidth;
    std::vector<std::string> sentences;
  } cases[] = {
      // Runs of marks, the ellipsis and the semicolon end a sentence; a line break ends a
      // paragraph even without a mark; a tail without a mark is a sentence of its own.
      {"真的吗？！是的……走吧；好\n再见\r\n明天见。", 0,
       {"真的吗？！", "是的……", "走吧；", "好", "再见", "明天见。"}},
      // "他说：「来。」" keeps its closing bracket.
      {"他说：「来。」我来了。", 0, {"他说：「来。」", "我来了。"}},
      // Clauses are packed while they fit: 10 + 8 bytes overflow a line of 16, 8 + 8 fit.
      {"春天来了，花开了，草绿了，鸟儿飞回来了。", 16, {"春天来了，", "花开了，草绿了，", "鸟儿飞回来了。"}},
      {"红、黄、蓝、绿都是颜色。", 8, {"红、黄、", "蓝、", "绿都是颜色。"}},
  };
  for (const auto& c : cases) {
    const auto split = Dictation::SplitSentences(c.text, c.lineWidth);
    EXPECT_EQ(split, c.sentences) << c.text;
    // Nothing of the text is lost between the pieces.
    std::string joined;
    for (const auto& s : split) joined += s;
    std::string expected;
    for (char ch : c.text)
      if (ch != '\n' && ch != '\r') expected += ch;
    EXPECT_EQ(joined, expected) << c.text;
  }
}

TEST_F(DictationTest, AWrappedSentenceIsReadWhole) {
  dictation_.SetSmartIntervalLevel(0);
  // A narrow box: the screen cut "…很重要，我" | "们都很快乐。"; the sentence is cut only at its comma.
  dictation_.OnTts("学习汉字很重要，我们都很快乐。", 16);
  EXPECT_EQ(text_, "学习汉字很重要，\n我们都很快乐。\n");
  Advance(2000);
  EXPECT_EQ(Texts().back(), "第1句。学习汉字很重要，");
}

TEST(DictationText, ClipboardImportAndShuffle) {
  std::vector<std::string> notices;
  NoticeSink sink = [&](int k, const std::string& t, int s) { notices.push_back(std::to_string(k) + t + std::to_string(s)); };
  EXPECT_FALSE(ClipboardTextForDictation(" \r\n\t", sink));
  EXPECT_EQ(notices, (std::vector<std::string>{"1剪贴板为空！3"}));
  EXPECT_EQ(ClipboardTextForDictation("  你好\n", sink).value(), "你好");

  const std::vector<std::string> lines = {"甲乙\n", "丙丁", "甲乙", "a", "", "戊己", "庚辛", "壬癸"};
  auto shuffled = ShuffleLines(lines, 1700000000u);
  EXPECT_EQ(shuffled, ShuffleLines(lines, 1700000000u));
  std::vector<std::string> sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> distinct = {"甲乙", "丙丁", "戊己", "庚辛", "壬癸"};
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(sorted, distinct);
  bool someOrderChanged = false;
  for (unsigned seed = 1; seed < 20; ++seed)
    someOrderChanged = someOrderChanged || ShuffleLines(lines, seed) != shuffled;
  EXPECT_TRUE(someOrderChanged);
  EXPECT_TRUE(ShuffleLines({"a", ""}, 5).empty());
}

}  // namespace
}  // namespace zintra::voice
