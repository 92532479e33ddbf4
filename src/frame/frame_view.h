#pragma once
// What the frame's rules ask of the window. The main window implements it with widgets; tests
// implement it with a recorder. Every call happens on the user-interface thread.
#include <string>

namespace zintra {

class FrameView {
 public:
  virtual ~FrameView() = default;
  virtual void ShowFrameMaximized() {}
  virtual void ShowStatusBar() {}
  virtual void ShowCaption(const std::string& /*text*/) {}
  virtual void HideCaption() {}
  // Shows the overlay window with the text in the kind's colour, highlight at 60 percent.
  virtual void ShowOverlayNotice(int /*kind*/, const std::string& /*text*/) {}
  virtual void ClearOverlayText() {}
  // Start-up: overlay font and colour from the settings, text cleared, window hidden.
  virtual void ResetOverlay() {}
  virtual void SetPositionText(const std::string& /*text*/) {}
  virtual void SetPaneVisible(int /*paneId*/, bool /*visible*/) {}
  virtual bool IsPaneVisible(int /*paneId*/) const { return false; }
  virtual void StretchPane(int /*paneId*/) {}
  virtual void FocusPane(int /*paneId*/) {}
  virtual void SetCategoryVisible(const std::string& /*category*/, bool /*visible*/) {}
  virtual void SetRibbonPanelsShown(bool /*shown*/) {}
  virtual void SetComboText(int /*id*/, const std::string& /*text*/) {}
  virtual void SelectCategory(const std::string& /*category*/) {}
  virtual void SetVolumeSlider(int /*volume*/) {}
  virtual void EnsureNumLock() {}
  virtual void RefreshRibbon() {}
  // Hand a folder, a document or an address to the desktop. False when the desktop has nothing
  // to open it with: the rules then tell the learner, naming what did not open.
  virtual bool OpenFolder(const std::string& /*path*/) { return false; }
  virtual bool OpenDocument(const std::string& /*path*/) { return false; }
  virtual bool OpenUrl(const std::string& /*url*/) { return false; }
  // Shows a PDF document in the program's own window, which needs no program of the desktop.
  // False when the file is not there.
  virtual bool ShowDocument(const std::string& /*path*/) { return false; }
  virtual void ApplyVisualStyle(int /*styleId*/) {}
  virtual void CloseFrame() {}
};

}  // namespace zintra
