#pragma once
// The program's window as the screenshot tools drive it: the program's fonts, every feature, and a
// frame whose closing does not end the process, so that a tool can take its last picture first.
#include <QString>

#include "core/zintra_app.h"
#include "frame/main_frame.h"
#include "program_features.h"

namespace zintra {

struct ShotWindow {
  explicit ShotWindow(CZintraApp& app)
      : fontsSetUp((SetUpProgramFonts(), true)), features(app), frame(app, options, features.composition()) {
    frame.exitProcess = [] {};
  }
  // The fonts come before any widget: the frame measures its ribbon with them.
  bool fontsSetUp;
  CMainFrame::Options options;
  ProgramFeatures features;
  CMainFrame frame;
};

// The folder the pictures go to: the first argument, else the current folder.
inline QString ShotFolder(int argc, char** argv) {
  return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
}

}  // namespace zintra
