// The program's entry: the application object exists first, then the Qt application, then the
// main frame, which brings the rest up on its start-up timers.
#include <QApplication>
#include <QFont>
#include <QStandardPaths>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "command_line.h"
#include "core/zintra_app.h"
#include "frame/main_frame.h"

namespace {

zintra::CZintraApp theApp;

long long EpochMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SetUpFonts() {
  // The Windows faces the program names, mapped to the Debian fonts that carry them.
  QFont::insertSubstitution(QStringLiteral("楷体"), QStringLiteral("LXGW WenKai"));
  QFont::insertSubstitution(QStringLiteral("汉语拼音"), QStringLiteral("Noto Sans CJK SC"));
  QFont ui(QStringLiteral("Noto Sans CJK SC"));
  ui.setPointSize(10);
  QApplication::setFont(ui);
}

}  // namespace

int main(int argc, char** argv) {
  if (const int code = zintra::RunCommandLine(argc, argv); code >= 0) return code;
  // Chromium will not start as root with its sandbox on.
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  QApplication qapp(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Zintra"));
  QCoreApplication::setApplicationName(QStringLiteral("Zintra"));
  QApplication::setApplicationDisplayName(QStringLiteral("汀岚汉字"));
  QGuiApplication::setDesktopFileName(QStringLiteral("汀岚汉字学习软件"));
  SetUpFonts();

  // --category NAME opens that ribbon category once start-up is complete.
  QString category;
  const QStringList args = QCoreApplication::arguments();
  if (const int i = args.indexOf(QStringLiteral("--category")); i >= 0 && i + 1 < args.size())
    category = args.at(i + 1);

  zintra::CMainFrame::Options options;
  options.desktopFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
  zintra::CMainFrame frame(theApp, options);
  if (!frame.created()) return 1;
  frame.SelectCategoryAfterStart(category);
  auto& controller = frame.controller();
  auto previous = controller.onStartupNotice;
  controller.onStartupNotice = [previous] {
    // One timestamped line for the start-up benchmark.
    std::fprintf(stderr, "zintra: 软件启动完成。 %lld\n", EpochMs());
    std::fflush(stderr);
    if (previous) previous();
  };
  return qapp.exec();
}
