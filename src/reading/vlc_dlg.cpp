#include "reading/vlc_dlg.h"

#include <QGuiApplication>
#include <QWidget>

namespace zintra {

CVlcPlayerDlg::CVlcPlayerDlg(const reading::PlayerOptions& options, QSize surfaceSize, QWidget* parent)
    : QDialog(parent), player_(std::make_unique<reading::VlcPlayer>(options)) {
  setWindowTitle(QStringLiteral("Dialog"));
  auto* surface = new QWidget(this);
  surface->setObjectName(QStringLiteral("surface"));
  surface->resize(surfaceSize);
  // Only an X11 window can take libvlc's video; elsewhere (offscreen, Wayland) sound plays
  // without a surface.
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    surface->setAttribute(Qt::WA_NativeWindow);
    player_->SetWindow(static_cast<unsigned long>(surface->winId()));
  }
  hide();
}

CVlcPlayerDlg::~CVlcPlayerDlg() { player_->Stop(); }

CVLCDlg::CVLCDlg(const reading::PlayerOptions& options, QWidget* parent)
    : CVlcPlayerDlg(options, QSize(405 * 3 / 2, 75 * 2), parent) {}

CVLCAudioDlg::CVLCAudioDlg(const reading::PlayerOptions& options, QWidget* parent)
    : CVlcPlayerDlg(options, QSize(349 * 3 / 2, 71 * 2), parent) {}

}  // namespace zintra
