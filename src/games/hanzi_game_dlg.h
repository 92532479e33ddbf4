#pragma once
// CHanZiGameDlg: the game pane. The page tree and the log share the left strip, the page
// browser with the board takes the rest. The rules live in GameController.
#include <QWidget>
#include <memory>

#include "games/game_controller.h"
#include "kernel/window_timers.h"

class QTreeWidget;
class QTextEdit;

namespace zintra {

namespace render {
class CExplorer1;
}

class CHanZiGameDlg : public QWidget, public GameView {
  Q_OBJECT
 public:
  // Until Connect the dialog stays an empty view.
  explicit CHanZiGameDlg(QWidget* parent = nullptr);
  ~CHanZiGameDlg() override;

  // Declares the games' commands over the services.
  void Connect(FeatureHost& host, const Services& services);
  GameController* controller() const { return controller_.get(); }
  WindowTimers& timers() { return timers_; }
  render::CExplorer1* browser() const { return browser_; }
  QTreeWidget* pageTree() const { return tree_; }
  QTextEdit* log() const { return log_; }

  // GameView
  void ShowPage(const std::string& path) override;
  void SwapPicture(int cell, const std::string& path) override;
  void RepaintBoard() override;
  void AppendLog(const std::string& text) override;
  void ClearLog() override;
  void SetPageItems(const std::vector<std::string>& items) override;
  void SelectPageItem(int index) override;
  std::string SelectedPageText() const override;
  int BoardWidth() const override;
  int BoardHeight() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void RightDown(const QPoint& globalPos);
  void WatchBrowserInput(QWidget* view);

  WindowTimers timers_;
  std::unique_ptr<GameController> controller_;
  QTreeWidget* tree_ = nullptr;
  QTextEdit* log_ = nullptr;
  render::CExplorer1* browser_ = nullptr;
};

}  // namespace zintra
