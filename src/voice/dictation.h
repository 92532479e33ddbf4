#pragma once
// Dictation: the voice pane reads a text sentence by sentence ("第%d句。" and the sentence),
// repeats each sentence, pauses between readings, and moves on when the voice is done.
//
// The class holds the state and the rules; the pane (CHanZiVoiceDlg) is a thin view over it:
// - it forwards its window timers 1100, 1200 and 1300 to OnTimer(id);
// - it passes the text box's text and the width of one screen line to OnTts();
// - the hooks let the class speak, poll the voice, set and kill the pane's timers, fill the
//   status-bar position slot, post notices and drive the text box.
// Timers are repeating window timers: a handler that returns without killing its timer is
// called again at the next tick (that is how the voice is polled).
//
// A sentence is a sentence of the text, not a line of the screen: a paragraph is cut after
// "。！？；…" (a closing quotation mark stays with its sentence), and only a sentence wider than
// a screen line is cut again, after "，" or "、". Cutting at the screen's edge read half a word
// at the end of one sentence and the rest at the start of the next.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/notices.h"
#include "kernel/command_ids.h"

namespace zintra::voice {

inline constexpr int kTimerNextSentence = 1100;
inline constexpr int kTimerAwaitReading = 1200;
inline constexpr int kTimerRepeat = 1300;

struct DictationHooks {
  std::function<void(const std::string&)> speak;  // CSREngine::SpeakText
  std::function<bool()> isSpeaking;               // CSREngine::IsSpeaking
  std::function<void(int id, int ms)> setTimer;   // (re)starts a repeating timer of the pane
  std::function<void(int id)> killTimer;
  std::function<void(const std::string&)> setPosition;  // "第%d句/共%d句" for the status bar
  NoticeSink notice;
  // The text box (each may be left empty).
  std::function<void(const std::string&)> setText;    // replaces the text, caret to the start
  std::function<void(bool)> setReadOnly;
  std::function<void(int line)> selectLine;           // focus, select line `line` with its break
  std::function<void()> applyReadingFormat;           // bold, reading colours and face, margin
};

class Dictation {
 public:
  explicit Dictation(DictationHooks hooks, std::vector<std::string> punctuation = {});

  // Back to 3 readings 3 s apart, first sentence, not paused; the text box gets the reading
  // format. Called by the clipboard import, the paste entry, start-up and a category change
  // after the imported text changed.
  void Reset();

  // "朗读" (ID_TTS): starts dictation over the text box's `text`, whose screen lines hold
  // `lineWidth` GBK bytes (0: no limit), or stops it when it runs. Clears the pause either way.
  void OnTts(const std::string& text, int lineWidth = 0);
  // "暂停": freezes the cycle at whatever timer is pending.
  void TogglePause() { paused_ = !paused_; }
  // Keypad plus: move on once the reading under way has ended.
  void SkipSentence() { playsDone_ = 10000; }

  void OnTimer(int id);

  // "次数" and "间隔" combo texts: "5次" → 5 readings, "10秒" → 10000 ms.
  void SetPlaysFromCombo(const std::string& text) { playsPerSentence_ = LeadingInt(StripSuffix(text, "次")); }
  void SetIntervalFromCombo(const std::string& text) { repeatIntervalMs_ = LeadingInt(StripSuffix(text, "秒")) * 1000; }
  // "智能间隔" toggles between off and "普通"; "快".."慢3" set levels 1..5.
  void ToggleSmartInterval() { smartIntervalLevel_ = smartIntervalLevel_ > 0 ? 0 : 2; }
  void SetSmartIntervalLevel(int level) { smartIntervalLevel_ = level; }

  // The paste entry of the text box's context menu, after the view pasted: first sentence,
  // `lineCount` sentences, reset.
  void OnPasted(int lineCount);

  // Ribbon update rules.
  bool TtsChecked() const { return running_; }
  bool PauseChecked() const { return paused_; }
  bool SmartIntervalChecked() const { return smartIntervalLevel_ > 0; }
  bool LevelChecked(int level) const { return smartIntervalLevel_ == level; }

  bool running() const { return running_; }
  bool paused() const { return paused_; }
  int sentenceIndex() const { return sentenceIndex_; }
  int sentenceCount() const { return sentenceCount_; }
  int playsDone() const { return playsDone_; }
  int playsPerSentence() const { return playsPerSentence_; }
  int repeatIntervalMs() const { return repeatIntervalMs_; }
  int smartIntervalLevel() const { return smartIntervalLevel_; }
  const std::vector<std::string>& sentences() const { return sentences_; }

  // The sentences of the text (above), each with "\t" removed and trimmed; empty sentences and
  // sentences holding any of the lower-case letters of pinyin dropped.
  static std::vector<std::string> KeepSentences(const std::string& text, int lineWidth = 0);
  // The text cut into sentences, every character kept: paragraphs at their line breaks,
  // sentences after their closing punctuation, and a sentence wider than `lineWidth` GBK bytes
  // (0: no limit) into the fewest clauses, cut after "，" or "、", that fit a line where they can.
  static std::vector<std::string> SplitSentences(const std::string& text, int lineWidth);

  static std::string StripSuffix(const std::string& text, const std::string& suffix);
  // The integer at the start of the text (after blanks), 0 when there is none.
  static int LeadingInt(const std::string& text);

 private:
  void Start(const std::string& text, int lineWidth);
  void NextSentence();
  void AwaitReading();
  void Repeat();
  void Speak(const std::string& text) { if (hooks_.speak) hooks_.speak(text); }
  void SetTimer(int id, int ms) { if (hooks_.setTimer) hooks_.setTimer(id, ms); }
  void KillTimer(int id) { if (hooks_.killTimer) hooks_.killTimer(id); }
  void SelectLine(int line) { if (hooks_.selectLine) hooks_.selectLine(line); }

  DictationHooks hooks_;
  std::vector<std::string> punctuation_;

  bool running_ = false;
  bool paused_ = false;
  int smartIntervalLevel_ = 2;
  int sentenceIndex_ = 0;
  int sentenceCount_ = 0;
  int playsDone_ = 0;
  int playsPerSentence_ = 3;
  int repeatIntervalMs_ = 3000;
  std::vector<std::string> sentences_;
  std::string prefix_;
  std::string sentence_;
};

// The dictation text's bold character height: 800 twips on a 1080-pixel-high screen, scaled
// with the screen height.
inline int DictationFontHeightTwips(int screenHeight) { return static_cast<int>(800.0 * screenHeight / 1080.0); }

// The clipboard import (ID_BEGIN_REALSCENE_TALK): the trimmed clipboard text, or nothing and "剪贴板为空！"
// (kind 1, 3 s) when it is empty.
std::optional<std::string> ClipboardTextForDictation(const std::string& clipboard, const NoticeSink& notice);

// "乱序": the distinct lines of the text box (lines of 0 or 1 byte left out) in a new order,
// shuffled five times. `seedSeconds` is the current time in seconds.
std::vector<std::string> ShuffleLines(const std::vector<std::string>& displayLines, unsigned seedSeconds);

}  // namespace zintra::voice
