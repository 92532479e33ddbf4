#pragma once
// The character cards without widgets: the card list, the card shown (its animated picture and
// the words of the sound store that hold it), the words highlighted and heard one after another,
// and the three reading options that the card pane's combo boxes set for the whole program.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/zintra_app.h"
#include "kernel/feature_host.h"
#include "kernel/services.h"
#include "kernel/timer_set.h"
#include "learning/background_jobs.h"

namespace zintra::learning {

enum CardCombo : int { kOrderCombo = 1011, kIntervalCombo = 1012, kRepetitionsCombo = 1013 };

class HanZiCardView {
 public:
  virtual ~HanZiCardView() = default;
  virtual void ShowCardList(const std::vector<std::string>& cards) = 0;
  virtual void HighlightCard(int line) = 0;
  // Fills the word list and scrolls it to the top.
  virtual void ShowWords(const std::vector<std::string>& words) = 0;
  // Highlights and selects the line and scrolls it into view (CardScrollLines).
  virtual void HighlightWord(int line) = 0;
  virtual void ShowPage(const std::string& path) = 0;
  virtual std::string ComboText(int combo) const = 0;
  virtual void SetComboText(int combo, const std::string& text) = 0;
};

enum HanZiCardTimer : int {
  kTimerOrderCombo = 100,
  kTimerIntervalCombo = 200,
  kTimerRepetitionsCombo = 300,
  kTimerWordHighlight = 1100,
};
inline constexpr int kComboReadMs = 500;
inline constexpr int kWordHighlightMs = 1000;

// The option values of the combo texts ("随机" 1, "3秒" 3000, "5次" 5; anything else 0, 0, 3).
int OrderFromText(const std::string& text);
int IntervalFromText(const std::string& text);
int RepetitionsFromText(const std::string& text);
// The character of a card entry: the text before the first "(" unless it starts there, trimmed.
std::string CardCharacter(const std::string& entry);
// Lines to scroll so that `line` stays in sight: none while it is within `visible` - 3 lines of
// the first visible line, else `visible` - 4.
int CardScrollLines(int line, int firstVisible, int visible);

class HanZiCardController {
 public:
  // Declares "字卡"; `timers` are the pane's own.
  HanZiCardController(FeatureHost& host, const Services& services, HanZiCardView& view, TimerSet& timers,
                      BackgroundRunner runner);
  HanZiCardController(const HanZiCardController&) = delete;
  HanZiCardController& operator=(const HanZiCardController&) = delete;

  // The ribbon's "字卡": the card list from the current character list, the pane shown, the
  // first card and its words under way.
  void ShowCurrentCharacters();
  void SetCards(std::vector<std::string> cards);
  void ShowCard();
  // A click released on card line `line`; nothing for a click below the last line.
  void CardLineClicked(std::optional<int> line);
  // A combo box closed: its text is read half a second later.
  void ComboClosed(int combo);
  void OnTimer(int id);

  const std::vector<std::string>& cards() const { return cards_; }
  const std::vector<std::string>& words() const { return words_; }
  int currentIndex() const { return currentIndex_; }
  int wordIndex() const { return wordIndex_; }
  const std::string& currentWord() const { return currentWord_; }

 private:
  void ReadCombo(int combo);
  void HighlightNextWord();
  void StartCardJob(const std::string& c);

  const Services& services_;
  CZintraApp& app_;
  HanZiCardView& view_;
  TimerSet& timers_;
  BackgroundRunner runner_;
  // The card whose words and picture are being read, and the one asked for meanwhile.
  bool cardJobRunning_ = false;
  std::optional<std::string> pendingCard_;
  std::vector<std::string> cards_;
  std::vector<std::string> words_;
  int currentIndex_ = 0;
  int wordIndex_ = 0;
  std::string currentWord_;
};

}  // namespace zintra::learning
