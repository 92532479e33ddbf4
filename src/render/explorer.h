#pragma once
// CExplorer1: the page browser of the learning dialogs, a web view that asks its owner before
// every navigation (a click in a page is a navigation to a pseudo-address that the owner
// cancels), reports finished documents and runs scripts in the page.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

class QUrl;
class QWebEngineView;

namespace zintra::render {

class CExplorer1 : public QWidget {
  Q_OBJECT
 public:
  explicit CExplorer1(QWidget* parent = nullptr);

  // An absolute file path (shown through the page scheme, see web_schemes.h) or a URL.
  void Navigate(const std::string& address);
  void Refresh();
  void GoBack();
  void GoForward();

  // Called synchronously before each navigation, link clicks and the browser's own loads
  // alike, with the target address (a file as its path, anything else as its decoded URL).
  // Setting `cancel` stops the navigation; the page shown stays as it is.
  std::function<void(const std::string& address, bool& cancel)> onBeforeNavigate;

  // Runs a script in the shown page; the result is ignored. Nothing happens without a page.
  void RunScript(const QString& script);
  bool HasDocument() const;
  // The address of the page shown, in the form `onBeforeNavigate` gets.
  std::string LocationAddress() const;

  QWebEngineView* view() const { return view_; }

  // The address as the owner sees it in `onBeforeNavigate`.
  static std::string AddressOf(const QUrl& url);

 signals:
  // A load has finished (false: it failed). A cancelled navigation finishes nothing and is not
  // reported.
  void documentComplete(const QString& address, bool ok);

 private:
  class Page;
  bool BeforeNavigate(const QUrl& url, bool isMainFrame);
  void OnLoadFinished(bool ok);

  QWebEngineView* view_ = nullptr;
  // Main-frame navigations cancelled since the last finished load: the engine reports each as
  // a failed load of the page that is still shown.
  int cancelledLoads_ = 0;
};

// Replaces the source of the picture with the given element id in the browser's page with
// `path` (as a page would write it, relative to the page's folder). An id the page does not
// have changes nothing.
void SwapPicture(CExplorer1* browser, const std::string& elementId, const std::string& path);

// The one-line script of a swap, with the id and the path quoted for a script string.
QString SwapPictureScript(const std::string& elementId, const std::string& path);

}  // namespace zintra::render
