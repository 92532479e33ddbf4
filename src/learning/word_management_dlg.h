#pragma once
// CWordManagementDlg: the learning pane. A list of the characters, two stroke-movie players
// (the stroke order and the components), the information line and the relation page; every
// rule sits in WordManagementController, the dialog draws and forwards its events.
#include <QWidget>
#include <memory>

#include "kernel/feature_host.h"
#include "kernel/services.h"
#include "kernel/window_timers.h"
#include "learning/word_management.h"

class QMenu;
class QTextEdit;
class QTreeWidget;

namespace zintra::render {
class CExplorer1;
class CShockwaveflash1;
}  // namespace zintra::render

namespace zintra {

class CWordManagementDlg : public QWidget, public learning::WordManagementView {
  Q_OBJECT
 public:
  explicit CWordManagementDlg(QWidget* parent = nullptr);
  ~CWordManagementDlg() override;

  // Builds the controller over the program's services and declares the pane's commands.
  void Connect(FeatureHost& host, const Services& services);
  learning::WordManagementController* controller() const { return controller_.get(); }
  WindowTimers& timers() { return timers_; }
  QTreeWidget* list() const { return list_; }
  QTextEdit* informationLine() const { return info_; }
  render::CShockwaveflash1* strokePlayer() const { return strokePlayer_; }
  render::CShockwaveflash1* componentPlayer() const { return componentPlayer_; }
  render::CExplorer1* browser() const { return browser_; }

  // WordManagementView
  void ShowItems(const std::vector<std::string>& items) override;
  std::optional<int> SelectedItem() const override;
  void SelectItem(int index) override;
  bool PaneVisible() const override { return isVisible(); }
  void SetInformationLine(const std::string& text) override;
  void ShowPage(const std::string& path) override;
  void ShowEmptyPage() override;
  int PageWidth() const override;
  render::MovieControl& StrokeMovie() override;
  render::MovieControl& ComponentMovie() override;
  std::string ReadClipboard() override;
  void OpenLookupMenu() override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyLook();
  void CopySelection(const QString& text);

  const Services* services_ = nullptr;
  QTreeWidget* list_ = nullptr;
  render::CShockwaveflash1* strokePlayer_ = nullptr;
  render::CShockwaveflash1* componentPlayer_ = nullptr;
  QTextEdit* info_ = nullptr;
  render::CExplorer1* browser_ = nullptr;
  QMenu* lookupMenu_ = nullptr;
  WindowTimers timers_;
  learning::BackgroundJobs jobs_{this};
  std::unique_ptr<learning::WordManagementController> controller_;
};

}  // namespace zintra
