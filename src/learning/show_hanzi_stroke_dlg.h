#pragma once
// CShowHanZiStrokeDlg: the small pop-up window of the stroke-order demonstration, one stroke-movie
// player filling it. It is made once, hidden, at start-up and reused for every demonstration;
// closing it only hides it.
#include <QWidget>
#include <memory>
#include <string>

#include "kernel/window_timers.h"
#include "learning/stroke_demo.h"

namespace zintra::render {
class CShockwaveflash1;
}

namespace zintra {

class CShowHanZiStrokeDlg : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSide = 400;

  explicit CShowHanZiStrokeDlg(QWidget* parent = nullptr);
  ~CShowHanZiStrokeDlg() override;

  // Builds the rules over the program's services; showing and hiding are the dialog's own.
  void Connect(learning::StrokeDemoServices services);
  void ShowStrokeDemo(const std::string& character) { demo_->ShowStrokeDemo(character); }

  learning::StrokeDemo& demo() { return *demo_; }
  render::CShockwaveflash1* player() const { return player_; }
  // Tests: time comes from `clock` (the rules are rebuilt over the new timer set).
  void UseClock(const Clock& clock);
  TimerSet& timers() { return timers_.set(); }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Build();

  render::CShockwaveflash1* player_ = nullptr;
  learning::StrokeDemoServices services_;
  WindowTimers timers_;
  std::unique_ptr<learning::StrokeDemo> demo_;
};

}  // namespace zintra
