/*
 * Declares the card pane. It shows the card list, a picture browser and the word list, and sets
 * three reading options. HanZiCardController holds the rules and drives the pane through the
 * HanZiCardView overrides. The pane owns the timer set and the background jobs that it hands to
 * the controller in Connect.
 */
#pragma once
// CHanZiCardDlg: the card pane. The card list, the animated picture of the card's character,
// the words that hold it and the three reading options; HanZiCardController holds the rules.
#include <QWidget>
#include <memory>

#include "kernel/feature_host.h"
#include "kernel/services.h"
#include "kernel/window_timers.h"
#include "learning/hanzi_cards.h"

class QComboBox;
class QTextEdit;

namespace zintra::render {
class CExplorer1;
}

namespace zintra {

class CHanZiCardDlg : public QWidget, public learning::HanZiCardView {
  Q_OBJECT
 public:
  explicit CHanZiCardDlg(QWidget* parent = nullptr);
  ~CHanZiCardDlg() override;

  void Connect(FeatureHost& host, const Services& services);
  // Null until Connect.
  learning::HanZiCardController* controller() const { return controller_.get(); }
  WindowTimers& timers() { return timers_; }
  QTextEdit* cardList() const { return cards_; }
  QTextEdit* wordList() const { return words_; }
  render::CExplorer1* browser() const { return browser_; }
  // Maps a learning combo id to its box, or null for any other id.
  QComboBox* combo(int id) const;

  // HanZiCardView
  void ShowCardList(const std::vector<std::string>& cards) override;
  void HighlightCard(int line) override;
  void ShowWords(const std::vector<std::string>& words) override;
  void HighlightWord(int line) override;
  void ShowPage(const std::string& path) override;
  std::string ComboText(int combo) const override;
  void SetComboText(int combo, const std::string& text) override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QComboBox* MakeCombo(int id, const QStringList& items, const QString& shown);

  // Null until Connect, and resizeEvent falls back to a scale of 1.0 while it is null.
  const Services* services_ = nullptr;
  QTextEdit* cards_ = nullptr;
  QTextEdit* words_ = nullptr;
  render::CExplorer1* browser_ = nullptr;
  QComboBox* order_ = nullptr;
  QComboBox* interval_ = nullptr;
  QComboBox* repetitions_ = nullptr;
  WindowTimers timers_;
  learning::BackgroundJobs jobs_{this};
  // Members are destroyed in reverse order, so the controller goes first, then jobs_ joins any
  // running thread, and timers_ goes last. The controller holds a reference to timers_ and the
  // runner of jobs_, so both must stay declared before it.
  std::unique_ptr<learning::HanZiCardController> controller_;
};

}  // namespace zintra
