#pragma once
// CExplorer1: the page browser of the learning dialogs, a web view that asks its owner before
// every navigation (a click in a page is a navigation to a pseudo-address that the owner
// cancels), reports finished documents and runs scripts in the page.
//
// The web view is made on first use (a page, the browser shown, `view()`): the first view of the
// process starts the web engine, half a second that the window's start-up must not wait for.
// The window starts the engine (`WarmUpWebEngine`) while its start-up waits anyway.
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QWebEngineView;

namespace zintra::render {

class CExplorer1 : public QWidget {
  Q_OBJECT
 public:
  explicit CExplorer1(QWidget* parent = nullptr);

  // An absolute file path (shown through the page scheme, see web_schemes.h) or a URL.
  void Navigate(const std::string& address);
  void Refresh();
  // A reload past the engine's cache (pictures rewritten under the same names); a page still
  // waiting for the view loads fresh anyway.
  void ReloadFresh();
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

  // The web view, made now if it was not yet.
  QWebEngineView* view();
  // The web view if it has been made, else null: for checks that must not start the engine.
  QWebEngineView* madeView() const { return view_; }
  // Set-up of the view (event filters, menus): at once if the view exists, else when it is made.
  void WhenViewMade(std::function<void(QWebEngineView*)> setUp);

  // The address as the owner sees it in `onBeforeNavigate`.
  static std::string AddressOf(const QUrl& url);

 protected:
  void showEvent(QShowEvent* event) override;

 signals:
  // A load has finished (false: it failed). A cancelled navigation finishes nothing and is not
  // reported.
  void documentComplete(const QString& address, bool ok);

 private:
  class Page;
  bool BeforeNavigate(const QUrl& url, bool isMainFrame);
  void OnLoadFinished(bool ok);
  // True while the view has shown nothing yet.
  bool ShowsNoPage() const;
  // The address shown, or the one waiting for the view.
  QUrl Location() const;

  QWebEngineView* view_ = nullptr;
  std::vector<std::function<void(QWebEngineView*)>> setUps_;
  // A page asked for before the engine was started (`HoldPagesUntilWarmUp`).
  QUrl pending_;
  // Main-frame navigations cancelled since the last finished load: the engine reports each as
  // a failed load of the page that is still shown.
  int cancelledLoads_ = 0;
};

// From now until `WarmUpWebEngine`, a page asked for in a browser without a view waits for the
// engine instead of starting it: the window's start-up calls this before the panes are made.
void HoldPagesUntilWarmUp();

// Starts the web engine and gives its profile the page schemes' handlers, if not done yet; with
// a page of the program's, also the renderer process that the program's pages share.
void WarmUpWebEngine(const std::string& firstPage = {});

// Replaces the source of the picture with the given element id in the browser's page with
// `path` (as a page would write it, relative to the page's folder). An id the page does not
// have changes nothing.
void SwapPicture(CExplorer1* browser, const std::string& elementId, const std::string& path);

// The one-line script of a swap, with the id and the path quoted for a script string.
QString SwapPictureScript(const std::string& elementId, const std::string& path);

}  // namespace zintra::render
