#include "reading/mini_html_dlg.h"

#include <QGuiApplication>
#include <QNetworkInformation>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "reading/english_lookup.h"

namespace zintra {

CMiniHtmlDlg::CMiniHtmlDlg(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setWindowTitle(QStringLiteral("查字典"));
  setObjectName(QStringLiteral("CMiniHtmlDlg"));
  auto button = [this](QStyle::StandardPixmap icon, const QString& tip, const char* name) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setIcon(style()->standardIcon(icon));
    b->setAutoRaise(true);
    b->setToolTip(tip);
    b->setFixedSize(24, 24);
    return b;
  };
  back_ = button(QStyle::SP_ArrowBack, QStringLiteral("后退到后一个网页"), "back");
  refresh_ = button(QStyle::SP_BrowserReload, QStringLiteral("刷新"), "refresh");
  forward_ = button(QStyle::SP_ArrowForward, QStringLiteral("前进"), "forward");
  connect(back_, &QToolButton::clicked, this, [this] { browser()->back(); });
  connect(refresh_, &QToolButton::clicked, this, [this] { browser()->reload(); });
  connect(forward_, &QToolButton::clicked, this, [this] { browser()->forward(); });
  resize(700, 500);
  hide();
}

void CMiniHtmlDlg::CreateBrowser() {
  browser_ = new QWebEngineView(this);
  // Pages that name no charset, or one the engine does not know, are read as GB18030.
  browser_->settings()->setDefaultTextEncoding(QStringLiteral("GB18030"));
  browser_->settings()->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("Noto Sans CJK SC"));
  browser_->settings()->setFontFamily(QWebEngineSettings::SansSerifFont, QStringLiteral("Noto Sans CJK SC"));
  browser_->settings()->setFontFamily(QWebEngineSettings::SerifFont, QStringLiteral("Noto Serif CJK SC"));
  connect(browser_, &QWebEngineView::loadFinished, this, &CMiniHtmlDlg::OnLoadFinished);
  browser_->setGeometry(0, 30, width(), std::max(height() - 30, 0));
  browser_->show();
}

QWebEngineView* CMiniHtmlDlg::browser() const {
  if (!browser_) const_cast<CMiniHtmlDlg*>(this)->CreateBrowser();
  return browser_;
}

void CMiniHtmlDlg::SetSources(Sources sources) { sources_ = std::move(sources); }

QSize CMiniHtmlDlg::screenSize() const {
  if (screenOverride_.isValid()) return screenOverride_;
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->size() : QSize(1920, 1080);
}

void CMiniHtmlDlg::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  back_->move(10, 0);
  refresh_->move(60, 0);
  forward_->move(110, 0);
  if (browser_) browser_->setGeometry(0, 30, width(), std::max(height() - 30, 0));
}

void CMiniHtmlDlg::Place(const reading::WindowRect& r) {
  setGeometry(r.x, r.y, r.width, r.height);
  show();
  raise();
}

void CMiniHtmlDlg::Navigate(const reading::LookupTarget& target, std::optional<reading::LookupTarget> fallback) {
  fallback_ = std::move(fallback);
  const QUrl url = target.localPage ? QUrl::fromLocalFile(QString::fromStdString(target.address))
                                    : QUrl(QString::fromStdString(target.address));
  browser()->setUrl(url);
}

void CMiniHtmlDlg::OnLoadFinished(bool ok) {
  if (ok || !fallback_) {
    fallback_.reset();
    return;
  }
  const reading::LookupTarget local = *fallback_;
  Navigate(local);
}

void CMiniHtmlDlg::LookUpChinese(const std::string& word) {
  const QSize screen = screenSize();
  Place(reading::ChineseLookupPlacement(screen.width(), screen.height()));
  urlTable_.LoadIfSmall(sources_.urlTable);
  static const ReferenceLists kNoLists;
  const ReferenceLists& lists = sources_.lists ? *sources_.lists : kNoLists;
  reading::PhraseLookup phrases = sources_.phrases ? sources_.phrases : [](const std::string&) { return PhraseEntry{}; };
  const reading::LookupTarget target =
      reading::ChineseLookupTarget(word, sources_.settings, urlTable_, lists, phrases, sources_.chinesePage);
  std::optional<reading::LookupTarget> fallback;
  if (!target.localPage) {
    reading::DictionarySettings offline = sources_.settings;
    offline.online = false;
    if (auto local = reading::ChineseLookupTarget(word, offline, urlTable_, lists, phrases, sources_.chinesePage);
        local.localPage)
      fallback = local;
  }
  Navigate(target, fallback);
}

void CMiniHtmlDlg::LookUpEnglish(const std::string& word, QPoint cursor, const reading::ViewRect& view) {
  Place(reading::EnglishLookupPlacement(cursor.x(), cursor.y(), view));
  const reading::LookupTarget target =
      reading::EnglishLookupTarget(word, sources_.settings, sources_.englishStore, sources_.englishPage);
  std::optional<reading::LookupTarget> fallback;
  if (!target.localPage && sources_.settings.online) {
    reading::DictionarySettings offline = sources_.settings;
    offline.online = false;
    if (auto local = reading::EnglishLookupTarget(word, offline, sources_.englishStore, sources_.englishPage);
        local.localPage)
      fallback = local;
  }
  Navigate(target, fallback);
  if (onEnglishShown) onEnglishShown();
}

bool CMiniHtmlDlg::KeepOrHide(QPoint cursor) {
  if (isVisible() && reading::KeepLookupWindow(cursor.x(), cursor.y(), x(), y())) return true;
  hide();
  return false;
}

bool NetworkReachable() {
  if (!QNetworkInformation::instance() && !QNetworkInformation::load(QNetworkInformation::Feature::Reachability))
    return false;
  const QNetworkInformation* info = QNetworkInformation::instance();
  return info && info->reachability() == QNetworkInformation::Reachability::Online;
}

}  // namespace zintra
