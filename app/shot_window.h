#pragma once
// The program's window as the screenshot tools drive it: the program's fonts, every feature, and a
// frame whose closing does not end the process, so that a tool can take its last picture first.
#include <unistd.h>

#include <QApplication>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "core/zintra_app.h"
#include "frame/main_frame.h"
#include "program_features.h"

namespace zintra {

struct ShotWindow {
  explicit ShotWindow(CZintraApp& app)
      : prepared(Prepare()), features(app), frame(app, options, features.composition()) {
    frame.exitProcess = [] {};
  }
  // Before any widget: the fonts, which the frame measures its ribbon with, and the web engine's
  // sandbox, which Chromium will not start as root (as in the program's main).
  static bool Prepare() {
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    SetUpProgramFonts();
    return true;
  }
  bool prepared;
  CMainFrame::Options options;
  ProgramFeatures features;
  CMainFrame frame;
};

// Saves what the widget shows once pending events are drawn, and names the file on standard output.
inline void ShootWidget(QWidget& widget, const QString& file) {
  QApplication::processEvents();
  widget.grab().save(file, "PNG");
  std::printf("%s\n", qPrintable(file));
}

// The folder the pictures go to: the first argument, else the current folder.
inline QString ShotFolder(int argc, char** argv) {
  return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
}

}  // namespace zintra
