#include "frame/document_window.h"

#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace zintra {

DocumentWindow::DocumentWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("汀岚汉字 帮助"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new QWebEngineView(this);
  // The PDF viewer is a built-in plug-in of the engine: both switches must be on.
  view_->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
  view_->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
  layout->addWidget(view_);
  resize(1100, 850);
  connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
    if (!ok && onLoadFailed) onLoadFailed(path_.toStdString());
    if (ok && onLoaded) onLoaded();
  });
}

bool DocumentWindow::Show(const QString& path) {
  if (!QFileInfo(path).isFile()) return false;
  path_ = path;
  view_->load(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  show();
  raise();
  activateWindow();
  return true;
}

}  // namespace zintra
