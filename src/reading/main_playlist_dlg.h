#pragma once
#include <functional>
// CMainPlaylistDlg: the catalogue pane's dialog. It mirrors the controller's library tree in two
// tree widgets, shows the title line and the big text box, and hands every event to the
// CatalogueController, which holds the rules.
#include <QHash>
#include <QIcon>
#include <QWidget>
#include <memory>

#include "reading/catalogue_controller.h"
#include "core/shared_lexicon.h"

class QLineEdit;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zintra {

class CMainPlaylistDlg : public QWidget, public CatalogueView {
  Q_OBJECT
 public:
  // Without a running frame the dialog stays an empty view (the frame's pane test builds it so).
  explicit CMainPlaylistDlg(QWidget* parent = nullptr);
  ~CMainPlaylistDlg() override;

  // Start-up: look, tree and commands. Called by the frame's start-up step; public for tests.
  void Initialise(FrameController& frame);
  CatalogueController* controller() const { return controller_.get(); }
  // What the right-click menu's "查字典" and "朗读" do; handed to the controller at start-up.
  std::function<void(const std::string&)> lookUpChinese, speakPrompt;
  // The one lexicon of the program, shared with the copybook dialog.
  static SharedLexicon& Lexicon();

  // CatalogueView
  std::string BoxText() const override;
  std::string BoxSelection() const override;
  void SetBoxText(const std::string& text) override;
  std::string TitleText() const override;
  void SetTitleText(const std::string& text) override;
  std::string ReadClipboard() override;
  void WriteClipboard(const std::string& text) override;
  std::optional<std::string> ChooseImportFile(const std::string& folder) override;
  std::optional<std::string> ChooseExportFile(const std::string& folder) override;
  bool Confirm(const std::string& question) override;
  void TreeChanged(int selectItem) override;
  void ResultsChanged(bool fresh) override;
  void ShowResultTree(bool shown) override;
  int SelectedTreeItem() const override;
  int SelectedResultItem() const override;
  bool AskDeleteMenu() override;

  QTreeWidget* catalogueTree() const { return tree_; }
  QTreeWidget* resultTree() const { return results_; }
  QTextEdit* textBox() const { return box_; }
  QLineEdit* searchBox() const { return search_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ApplyLook();
  void ShowLookupMenu(const QPoint& globalPos);
  QIcon IconFor(int image) const;
  void Sync(QTreeWidget* widget, QHash<int, QTreeWidgetItem*>& map, QTreeWidgetItem* parent,
            const std::vector<int>& ids, bool results);
  void Forget(QHash<int, QTreeWidgetItem*>& map, QTreeWidgetItem* w);

  FrameController* frame_ = nullptr;
  std::unique_ptr<CatalogueController> controller_;
  QLineEdit* search_ = nullptr;
  QToolButton* searchButton_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QTreeWidget* results_ = nullptr;
  QLineEdit* title_ = nullptr;
  QTextEdit* box_ = nullptr;
  QHash<int, QTreeWidgetItem*> treeItems_, resultItems_;
  QIcon folderClosed_, folderOpen_, document_;
  bool filling_ = false;
};

}  // namespace zintra
