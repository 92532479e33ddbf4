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
#include "reading/desktop_subtitle.h"

class QDockWidget;
class QLabel;
class QSlider;
class QToolButton;

namespace zintra {

class CHanZiVoiceDlg;
class CShowHanZiStrokeDlg;
class CLyricsWindow;
class CMiniHtmlDlg;
class CMyCaptionBar;
class CVLCAudioDlg;
class CVLCDlg;
class CZintraView;
class RibbonBar;
namespace reading {
class MediaCommands;
}
namespace voice {
class SpeechFeature;
}

class CMainFrame : public QMainWindow, public FrameView, public SubtitleSurface {
  Q_OBJECT
 public:
  struct Options {
    std::string programFolder;  // empty: the executable's folder
    std::string desktopFolder;  // where the launcher goes; empty: none
  };
  CMainFrame(CZintraApp& app, const Options& options);
  ~CMainFrame() override;

  FrameController& controller() { return *controller_; }
  // False when a pane could not be created; the program then ends.
  bool created() const { return created_; }
  RibbonBar* ribbon() const { return ribbon_; }
  CLyricsWindow* overlay() const { return overlay_; }
  QDockWidget* Pane(int paneId) const { return panes_.value(paneId); }
  CZintraView* readingView() const { return view_; }
  // The hidden players: the audio player plays sound files for the other features.
  CVLCDlg* videoPlayer() const { return videoPlayer_; }
  CVLCAudioDlg* audioPlayer() const { return audioPlayer_; }
  CMiniHtmlDlg* dictionaryWindow() const { return dictionary_; }
  CShowHanZiStrokeDlg* strokeDemoWindow() const { return strokeDemo_; }
  voice::SpeechFeature& speech() { return *speech_; }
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
  void SetVolumeSlider(int volume) override;
  void PrepareReadingView() override;
  void EnsureNumLock() override;
  void RefreshRibbon() override;
  void OpenFolder(const std::string& path) override;
  void OpenDocument(const std::string& path) override;
  void OpenUrl(const std::string& url) override;
  void ApplyVisualStyle(int styleId) override;
  void CloseFrame() override;

  // SubtitleSurface
  void SetSubtitleVisible(bool visible) override;
  void ApplySubtitleLook(int colorRef, int fontSize) override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void CreatePanes();
  void CreateStatusBar();
  void CreateSoundAndSpeech();

  CZintraApp& app_;
  QtClock clock_;
  std::unique_ptr<FrameController> controller_;
  std::unique_ptr<QtTimerDriver> driver_;
  std::unique_ptr<DesktopSubtitle> subtitle_;
  RibbonBar* ribbon_ = nullptr;
  CMyCaptionBar* caption_ = nullptr;
  CZintraView* view_ = nullptr;
  CLyricsWindow* overlay_ = nullptr;
  CMiniHtmlDlg* dictionary_ = nullptr;
  CShowHanZiStrokeDlg* strokeDemo_ = nullptr;
  CVLCDlg* videoPlayer_ = nullptr;
  CVLCAudioDlg* audioPlayer_ = nullptr;
  std::unique_ptr<voice::SpeechFeature> speech_;
  std::unique_ptr<reading::MediaCommands> media_;
  QMap<int, QDockWidget*> panes_;
  QSlider* volume_ = nullptr;
  QLabel* position_ = nullptr;
  QString platformStyle_;
  QString categoryAfterStart_;
  bool closing_ = false;
  bool created_ = true;
};

}  // namespace zintra
