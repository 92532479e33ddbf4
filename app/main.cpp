// The program's entry: the application object comes up first, then the window.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>

#include <cstdlib>
#include <unistd.h>

#include "command_line.h"
#include "core/zintra_app.h"

namespace {

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(zintra::CZintraApp& app) : app_(app) {
    setWindowTitle(QStringLiteral("汀岚汉字"));
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("参考数据：%1 个词语，%2 个汉字记录")
                       .arg(app.lists.phrases.size())
                       .arg(app.lists.characterRecords.size() / 6));
    setCentralWidget(label);
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    hide();
    app_.Shutdown();
    e->accept();
  }

 private:
  zintra::CZintraApp& app_;
};

}  // namespace

int main(int argc, char** argv) {
  if (const int code = zintra::RunCommandLine(argc, argv); code >= 0) return code;
  // Chromium will not start as root with its sandbox on.
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  static zintra::CZintraApp theApp;
  QApplication qapp(argc, argv);
  theApp.InitCore();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    theApp.SetScreenSize(screen->size().width(), screen->size().height());
  MainWindow window(theApp);
  window.showMaximized();
  return qapp.exec();
}
