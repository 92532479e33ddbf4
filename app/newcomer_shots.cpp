// Screenshots of what a newcomer meets first, in the running program: the file dialog of
// "文件" in Chinese, and Help.pdf shown in the program's own viewer. Run under a virtual display:
//   newcomer_shots OUTPUT_FOLDER
#include <QApplication>
#include <QFileDialog>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "chinese_translations.h"
#include "core/zintra_app.h"
#include "frame/document_window.h"
#include "frame/main_frame.h"
#include "kernel/command_ids.h"
#include "program_features.h"
#include "shot_window.h"

using namespace zintra;

namespace {
CZintraApp theApp;

void ShootScreen(const QString& file) {
  QApplication::processEvents();
  QGuiApplication::primaryScreen()->grabWindow(0).save(file, "PNG");
  std::printf("%s\n", qPrintable(file));
  std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  const QString out = ShotFolder(argc, argv);
  InstallChineseTranslations(qapp);
  ShotWindow shot(theApp);
  CMainFrame& frame = shot.frame;
  frame.controller().onStartupNotice = [&] {
    QTimer::singleShot(800, [&] {
      // "文件" opens its file dialog, which blocks: the shot is taken from a timer inside it.
      QTimer::singleShot(1500, [&] {
        ShootScreen(out + QStringLiteral("/file-dialog.png"));
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      });
      frame.controller().Execute(ID_IMPORT_WORD);
      // "查看": the help in the program's own PDF viewer; the viewer draws its pages a while
      // after the load.
      frame.controller().Execute(ID_SHOW_HELP);
      DocumentWindow* help = frame.documentWindow();
      if (!help) {
        std::fprintf(stderr, "newcomer_shots: the help was not shown\n");
        qapp.exit(1);
        return;
      }
      help->setGeometry(frame.geometry().adjusted(120, 80, -120, -40));
      help->onLoaded = [&] {
        QTimer::singleShot(20000, [&] {
          ShootScreen(out + QStringLiteral("/help-inside.png"));
          qapp.quit();
        });
      };
    });
  };
  QTimer::singleShot(120000, &qapp, [&] { qapp.exit(2); });
  return qapp.exec();
}
