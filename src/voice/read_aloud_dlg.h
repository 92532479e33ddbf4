#pragma once
// CReadAloudDlg: the small window of the "读一读" check. It shows the word, its pinyin and what
// the check says, forwards its poll timer to the controller and its buttons to the command.
#include <QDialog>
#include <functional>

#include "kernel/window_timers.h"
#include "voice/read_aloud.h"

class QLabel;
class QPushButton;

namespace zintra {

class CReadAloudDlg : public QDialog, public voice::ReadAloudView {
  Q_OBJECT
 public:
  explicit CReadAloudDlg(QWidget* parent = nullptr);

  // Both buttons' work: "再读一次" runs the command again, closing cancels.
  void Connect(std::function<void()> again, std::function<void()> closed, std::function<void(int)> onTimer);

  void ShowCheck(const std::string& word, const std::string& reading) override;
  void ShowStatus(const std::string& text, voice::CheckTone tone) override;
  void HideCheck() override { hide(); }

  WindowTimers& timers() { return timers_; }
  QString statusText() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* word_;
  QLabel* reading_;
  QLabel* status_;
  QPushButton* again_;
  std::function<void()> closed_;
  std::function<void(int)> onTimer_;
  WindowTimers timers_;
};

}  // namespace zintra
