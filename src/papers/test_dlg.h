#pragma once
// The test pane's dialog: the question tree on the left, the page browser on the right. It
// draws and forwards its events; PaperController holds every rule.
#include <QIcon>
#include <QWidget>
#include <memory>

#include "kernel/feature_host.h"
#include "kernel/services.h"
#include "kernel/window_timers.h"
#include "papers/paper_controller.h"
#include "papers/paper_navigation.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zintra {
namespace render {
class CExplorer1;
}

class CTestDlg : public QWidget, public papers::PaperView {
  Q_OBJECT
 public:
  explicit CTestDlg(QWidget* parent = nullptr);
  ~CTestDlg() override;

  // Until Connect the dialog stays an empty view.
  void Connect(FeatureHost& host, const Services& services);
  papers::PaperController* controller() const { return controller_.get(); }
  WindowTimers& timers() { return timers_; }
  render::CExplorer1* browser() const { return browser_; }
  QTreeWidget* tree() const { return tree_; }

  // PaperView
  void SetQuestions(int count) override;
  void SetImage(int question, int image) override;
  void RemoveQuestion(int question) override;
  void SelectQuestion(int question) override;
  int SelectedQuestion() const override;
  void Navigate(const std::string& path) override;
  void SwapPicture(const std::string& id, const std::string& path) override;
  bool Confirm(const std::string& question) override;
  int BrowserWidth() const override;
  std::string SelectedText() const override;
  int AskLookupMenu() override;

 private:
  QTreeWidgetItem* ItemOf(int question) const;

  QTreeWidget* tree_ = nullptr;
  render::CExplorer1* browser_ = nullptr;
  QIcon images_[4];
  TestNavigation navigation_;
  WindowTimers timers_;
  std::unique_ptr<papers::PaperController> controller_;
};

}  // namespace zintra
