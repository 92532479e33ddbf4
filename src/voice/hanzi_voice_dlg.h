#pragma once
// CHanZiVoiceDlg: the voice pane's dialog, a text box filling the pane over the dictation
// rules (voice::Dictation). The dialog forwards its timers 1100, 1200 and 1300 and the
// keypad-plus key to the rules and carries out what they ask of the text box.
#include <QTextCharFormat>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/notices.h"
#include "kernel/window_timers.h"
#include "voice/dictation.h"

class QTextEdit;

namespace zintra {

class CHanZiVoiceDlg : public QWidget {
  Q_OBJECT
 public:
  // The reading format the dictation text gets at every reset.
  struct Look {
    QString face = QStringLiteral("楷体");
    int heightTwips = 800;
    int textColor = 0xDCDCDC;
    int backgroundColor = 0x535353;
  };
  // What the dialog needs from the program.
  struct Services {
    std::function<void(const std::string&)> speak;  // the speech service's SpeakText
    std::function<bool()> isSpeaking;
    std::function<void(const std::string&)> setPosition;  // the status bar's position slot
    NoticeSink notice;
    std::function<Look()> look;
    std::vector<std::string> punctuation;  // BiaoDianFuHao.data
  };

  explicit CHanZiVoiceDlg(QWidget* parent = nullptr);
  ~CHanZiVoiceDlg() override;

  // Builds the dictation over the services (before then the dialog only holds text).
  void Connect(Services services);
  voice::Dictation& dictation() { return *dictation_; }
  QTextEdit* textBox() const { return text_; }
  WindowTimers& timers() { return timers_; }

  // The text box's lines as laid out on screen, each with its line break when it ends a
  // paragraph.
  std::vector<std::string> DisplayLines() const;
  // Replaces the text (caret to the start).
  void SetText(const std::string& text);
  std::string Text() const;
  // How many GBK bytes of the dictation text one screen line holds (a Chinese character
  // counts 2); 0 before the box has a width.
  int LineWidth() const;
  // Selects paragraph `line` (one sentence once dictation started) through its line break
  // and focuses the box.
  void SelectLine(int line);
  // The paste entry of the context menu: pastes, then starts over from the first sentence.
  void PasteAndReset();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyLook();
  void ShowContextMenu(const QPoint& pos);

  QTextEdit* text_ = nullptr;
  QTextCharFormat format_;
  bool lookApplied_ = false;
  Services services_;
  WindowTimers timers_;
  std::unique_ptr<voice::Dictation> dictation_;
};

}  // namespace zintra
