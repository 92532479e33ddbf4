// Screenshots of the copybook dialog in the running program: a modern text annotated, with its
// open readings marked, then the same after 选读音 with the proposals standing out. Run under a
// virtual display:
//   sheet_shots OUTPUT_FOLDER
#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>

#include "core/zintra_app.h"
#include "frame/main_frame.h"
#include "frame/ribbon_bar.h"
#include "kernel/command_ids.h"
#include "program_features.h"
#include "shot_window.h"
#include "sheets/hanzi_tie_dlg.h"

using namespace zintra;

namespace {
CZintraApp theApp;

void Shoot(CMainFrame& frame, const QString& file) { ShootWidget(frame, file); }
}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  const QString out = ShotFolder(argc, argv);
  ShotWindow shot(theApp);
  CMainFrame& frame = shot.frame;
  frame.controller().onStartupNotice = [&] {
    QTimer::singleShot(800, [&] {
      frame.ribbon()->SelectCategory(QStringLiteral("书写"));
      QTimer::singleShot(500, [&frame, out] {
        auto* tie = frame.findChild<CHanZiTieDlg*>();
        tie->titleField()->setText(QStringLiteral("快乐的一天"));
        tie->textField()->setPlainText(QStringLiteral(
            "我们在操场上快乐地踢足球。\n他说得很好，大家都笑了。\n地上有只小鸟，长长的尾巴。\n"));
        frame.controller().Execute(ID_GETPINYIN_FROMHANZI);
        QTimer::singleShot(300, [&frame, tie, out] {
          Shoot(frame, out + QStringLiteral("/dialog-open-readings.png"));
          frame.controller().Execute(ID_CHOOSE_READINGS);
          QTimer::singleShot(300, [&frame, out] {
            Shoot(frame, out + QStringLiteral("/dialog-readings-chosen.png"));
            QApplication::exit(0);
          });
        });
      });
    });
  };
  return qapp.exec();
}
