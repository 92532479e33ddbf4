#pragma once
// "读一读": the learner reads the current character or word aloud and hears what the program
// understood and whether it was right. The grammar holds the word and the other entries of the
// current list, so a wrong reading is usually heard as another word of the lesson.
#include <functional>
#include <string>
#include <vector>

#include "kernel/services.h"
#include "kernel/timer_set.h"
#include "voice/speech_listener.h"

namespace zintra::voice {

// How a line of the check is drawn.
enum class CheckTone { Neutral, Right, Wrong };

class ReadAloudView {
 public:
  virtual ~ReadAloudView() = default;
  // Shows the check for `word` with its pinyin.
  virtual void ShowCheck(const std::string& word, const std::string& reading) = 0;
  virtual void ShowStatus(const std::string& text, CheckTone tone) = 0;
  virtual void HideCheck() = 0;
};

class ReadAloudController {
 public:
  static constexpr int kPollTimer = 1;
  static constexpr int kPollMs = 100;
  // Sound allowed before the learner starts to speak.
  static constexpr int kListenMs = 8000;
  // The grammar: the word and up to this many others of the list.
  static constexpr std::size_t kOtherWords = 19;
  // A grammar hears every sound as one of its words: a word alone would be heard whatever the
  // learner says. Short lists are filled up to this size with everyday words.
  static constexpr std::size_t kFewestWords = 6;

  // `readingOf` gives a word's pinyin, syllables separated by blanks.
  ReadAloudController(const Services& services, SpeechListener& listener, ReadAloudView& view, TimerSet& timers,
                      std::function<std::string(const std::string&)> readingOf);

  // The command: starts a check of the current character or word, or ends the one under way.
  void Toggle();
  void Cancel();
  void OnTimer(int id);
  bool listening() const { return listening_; }
  const std::string& target() const { return target_; }

  // The word and the others the grammar offers, the word first, filled up with everyday words
  // when the list has too few.
  static std::vector<std::string> GrammarList(const std::string& target, const std::vector<std::string>& list);

 private:
  void Finish(const std::string& text, CheckTone tone);

  const Services& services_;
  SpeechListener& listener_;
  ReadAloudView& view_;
  TimerSet& timers_;
  std::function<std::string(const std::string&)> readingOf_;
  std::string target_;
  bool listening_ = false;
};

}  // namespace zintra::voice
