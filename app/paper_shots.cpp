// Screenshots of the test pane in the running program: one question of each kind (a paper of
// that kind alone), and a paper answered, handed in and scored with a wrong question's answer
// page shown. Run under a virtual display:
//   paper_shots OUTPUT_FOLDER [KINDS]   (KINDS: the kinds to show, e.g. 78; all by default)
#include <QApplication>
#include <QPainter>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

#include "core/zintra_app.h"
#include "frame/main_frame.h"
#include "frame/ribbon_bar.h"
#include "kernel/command_ids.h"
#include "papers/test_dlg.h"
#include "program_features.h"
#include "shot_window.h"
#include "render/explorer.h"
#include "render/web_schemes.h"

using namespace zintra;

namespace {
CZintraApp theApp;

// Runs the event loop until `done` or `ms` have passed.
bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

void Pause(int ms) {
  WaitFor([] { return false; }, ms);
}

// The frame with the notice of its overlay window drawn over it where it stands on screen.
void Shoot(CMainFrame& frame, const QString& file) {
  Pause(800);
  QPixmap shot = frame.grab();
  if (QWidget* overlay = frame.overlay(); overlay && overlay->isVisible()) {
    QPainter painter(&shot);
    painter.drawPixmap(overlay->mapToGlobal(QPoint(0, 0)) - frame.mapToGlobal(QPoint(0, 0)), overlay->grab());
  }
  shot.save(file, "PNG");
  std::printf("%s\n", qPrintable(file));
}

const int kChecks[] = {ID_TEST_CHECK1, ID_TEST_CHECK2, ID_TEST_CHECK3, ID_TEST_CHECK4,
                       ID_TEST_CHECK5, ID_TEST_CHECK6, ID_TEST_CHECK7, ID_TEST_CHECK8};

// "生成", then the frame's task timer presents the paper and the first page loads.
bool Generate(CMainFrame& frame, CTestDlg* dlg) {
  bool loaded = false;
  auto c = QObject::connect(dlg->browser(), &render::CExplorer1::documentComplete, [&] { loaded = true; });
  dlg->tree()->clear();
  frame.controller().Execute(ID_ALL_TEST);
  const bool ok = WaitFor([&] { return loaded && dlg->tree()->topLevelItemCount() > 0; }, 60000);
  QObject::disconnect(c);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // As the program's main does: the page schemes exist before the engine starts.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  render::RegisterWebSchemes();
  QApplication qapp(argc, argv);
  const QString out = ShotFolder(argc, argv);
  const QString kinds = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("12345678");
  ShotWindow shot(theApp);
  CMainFrame& frame = shot.frame;
  frame.controller().onStartupNotice = [&] {
    QTimer::singleShot(800, [&] {
      theApp.currentText = "春天来了，小草绿了，花儿红了。我们好好学习，天天向上。大小多少，上下来去，"
                           "日月水火，山石田土，画龙点睛，一心一意。";
      frame.ribbon()->SelectCategory(QStringLiteral("考试"));
      Pause(500);
      auto* dlg = frame.findChild<CTestDlg*>();
      auto& c = frame.controller();
      c.Execute(ID_JUDGEUNKOWN);  // every kind off
      for (int k = 1; k <= 8; ++k) {
        if (!kinds.contains(QString::number(k))) continue;
        c.Execute(kChecks[k - 1]);
        if (Generate(frame, dlg)) Shoot(frame, out + QStringLiteral("/kind-%1.png").arg(k));
        else std::fprintf(stderr, "paper_shots: no question of kind %d\n", k);
        c.Execute(kChecks[k - 1]);
      }

      // Every kind: answered, two in three right, handed in; a wrong question's answer page.
      if (argc > 2) return QApplication::exit(0);
      c.Execute(ID_JUDGEUNKOWN);
      theApp.currentText = "我们好好学习，天天向上。";
      if (Generate(frame, dlg)) {
        auto* paper = dlg->controller();
        const int count = paper->session().count();
        int wrong = 0;
        for (int q = 1; q <= count; ++q) {
          paper->session().current = q;
          const int correct = std::stoi(paper->session().Correct(q));
          const bool right = q % 3 != 0;
          if (!right && !wrong) wrong = q;
          paper->AnswerClicked(std::to_string(right ? correct : correct % 4 + 1));
        }
        c.Execute(ID_TEST_SUBMIT);
        Pause(300);
        bool loaded = false;
        auto conn = QObject::connect(dlg->browser(), &render::CExplorer1::documentComplete, [&] { loaded = true; });
        dlg->SelectQuestion(wrong ? wrong : 1);
        paper->TreeClicked();
        WaitFor([&] { return loaded; }, 20000);
        QObject::disconnect(conn);
        // While the score is still on the notice.
        Shoot(frame, out + QStringLiteral("/answered.png"));
      }
      QApplication::exit(0);
    });
  };
  return qapp.exec();
}
