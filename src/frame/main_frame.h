#pragma once
// CMainFrame: the program's one window. The rules live in FrameController; this class builds
// the widgets (ribbon, caption bar, status bar, panes, reading view, overlay) and carries out
// what the rules ask of them.
#include <QMainWindow>
#include <QMap>
#include <functional>
#include <memory>

#include "core/zintra_app.h"
#include "frame/frame_controller.h"
#include "frame/qt_clock.h"
#include "render/lyrics_window.h"

class QDockWidget;
class QLabel;
class QSlider;
class QToolButton;

namespace zintra {

class CMyCaptionBar;
class DocumentWindow;
class RibbonBar;

// What the composition of the features receives from the frame while it is being built.
struct FrameParts {
  FeatureHost& host;
  FrameControl& control;
  TaskMachine& tasks;
  QWidget* window;  // the parent of the features' hidden windows
  SubtitleSurface& subtitles;
};
// Declares every feature with the host; the frame then builds what they declared.
using Composition = std::function<void(FrameParts&)>;

class CMainFrame : public QMainWindow, public FrameView, public SubtitleSurface {
  Q_OBJECT
 public:
  struct Options {
    std::string programFolder;  // empty: the executable's folder
    std::string desktopFolder;  // where the launcher goes; empty: none
  };
  CMainFrame(CZintraApp& app, const Options& options, const Composition& compose);
  ~CMainFrame() override;

  FrameController& controller() { return *controller_; }
  // False when a pane could not be created or two features declared the same id; the program
  // then ends with startupError().
  bool created() const { return created_; }
  const std::string& startupError() const { return startupError_; }
  RibbonBar* ribbon() const { return ribbon_; }
  CLyricsWindow* overlay() const { return overlay_; }
  QDockWidget* Pane(int paneId) const { return panes_.value(paneId); }
  // Shown once start-up is complete (for screenshots of one category).
  void SelectCategoryAfterStart(const QString& category) { categoryAfterStart_ = category; }
  // What ends the process after shutdown; tests replace it.
  std::function<void()> exitProcess;

  // FrameView
  void ShowFrameMaximized() override;
  void ShowStatusBar() override;
  void ShowCaption(const std::string& text) override;
  void HideCaption() override;
  void ShowOverlayNotice(int kind, const std::string& text) override;
  void ClearOverlayText() override;
  void ResetOverlay() override;
  void SetPositionText(const std::string& text) override;
  void SetPaneVisible(int paneId, bool visible) override;
  bool IsPaneVisible(int paneId) const override;
  void StretchPane(int paneId) override;
  void FocusPane(int paneId) override;
  void SetCategoryVisible(const std::string& category, bool visible) override;
  void SetRibbonPanelsShown(bool shown) override;
  void SetComboText(int id, const std::string& text) override;
  void SelectCategory(const std::string& category) override;
  void SetVolumeSlider(int volume) override;
  void EnsureNumLock() override;
  void RefreshRibbon() override;
  bool OpenFolder(const std::string& path) override;
  bool OpenDocument(const std::string& path) override;
  bool OpenUrl(const std::string& url) override;
  bool ShowDocument(const std::string& path) override;
  // The window that shows the help; null until it was first asked for.
  DocumentWindow* documentWindow() const { return document_; }
  void ApplyVisualStyle(int styleId) override;
  void CloseFrame() override;

  // SubtitleSurface
  void SetSubtitleVisible(bool visible) override;
  void ApplySubtitleLook(int colorRef, int fontSize) override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // False when a pane of the table was not declared or could not be made.
  bool CreatePanes();
  void CreateStatusBar();
  void Refuse(const std::string& error);

  CZintraApp& app_;
  QtClock clock_;
  std::unique_ptr<FrameController> controller_;
  std::unique_ptr<QtTimerDriver> driver_;
  RibbonBar* ribbon_ = nullptr;
  CMyCaptionBar* caption_ = nullptr;
  QWidget* view_ = nullptr;
  CLyricsWindow* overlay_ = nullptr;
  DocumentWindow* document_ = nullptr;
  QMap<int, QDockWidget*> panes_;
  QSlider* volume_ = nullptr;
  QLabel* position_ = nullptr;
  QString platformStyle_;
  QString categoryAfterStart_;
  bool closing_ = false;
  bool created_ = true;
  std::string startupError_;
  // The desktop subtitle's look, which the overlay takes back after start-up.
  int subtitleColor_ = 0x1299FF;
  int subtitleFontSize_ = 60;
};

}  // namespace zintra
