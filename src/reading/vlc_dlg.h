#pragma once
// The two hidden player windows: the video player CVLCDlg and the audio player CVLCAudioDlg.
// Each owns one player record; its surface widget is the window libvlc draws into. They are
// created hidden with the main frame and never shown.
#include <QDialog>
#include <memory>

#include "reading/vlc_player.h"

namespace zintra {

class CVlcPlayerDlg : public QDialog {
  Q_OBJECT
 public:
  CVlcPlayerDlg(const reading::PlayerOptions& options, QSize surfaceSize, QWidget* parent);
  ~CVlcPlayerDlg() override;
  reading::VlcPlayer& player() { return *player_; }

 private:
  std::unique_ptr<reading::VlcPlayer> player_;
};

class CVLCDlg : public CVlcPlayerDlg {
  Q_OBJECT
 public:
  explicit CVLCDlg(const reading::PlayerOptions& options, QWidget* parent = nullptr);
};

class CVLCAudioDlg : public CVlcPlayerDlg {
  Q_OBJECT
 public:
  explicit CVLCAudioDlg(const reading::PlayerOptions& options, QWidget* parent = nullptr);
};

}  // namespace zintra
