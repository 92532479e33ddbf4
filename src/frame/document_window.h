#pragma once
// The program's own window for a PDF document (the help): Qt WebEngine's PDF viewer shows it,
// so a desktop without a PDF reader or without any opener still shows the help.
#include <QWidget>
#include <functional>
#include <string>

class QWebEngineView;

namespace zintra {

class DocumentWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DocumentWindow(QWidget* parent = nullptr);

  // Loads the file and brings the window up; false when the file is not there.
  bool Show(const QString& path);
  QWebEngineView* view() const { return view_; }
  // Told when the viewer could not load the document.
  std::function<void(const std::string& path)> onLoadFailed;
  // Told when a document finished loading (screenshots, tests).
  std::function<void()> onLoaded;

 private:
  QWebEngineView* view_ = nullptr;
  QString path_;
};

}  // namespace zintra
