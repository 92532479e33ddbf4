#include "games/hanzi_game_dlg.h"

#include <QChildEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWebEngineView>

#include "render/explorer.h"

namespace zintra {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CHanZiGameDlg::CHanZiGameDlg(QWidget* parent)
    : QWidget(parent), timers_([this](int id) {
        if (controller_) controller_->OnTimer(id);
      }) {
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QStringLiteral("CHanZiGameDlg { background: #f4effa; }"));
  tree_ = new QTreeWidget(this);
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(false);
  tree_->setStyleSheet(QStringLiteral(
      "QTreeWidget { background: #fffdf7; color: #5b3d8a; border: 2px solid #d9c8f0; border-radius: 10px;"
      " font-family: 'Noto Sans CJK SC'; font-size: 15px; }"
      "QTreeWidget::item:selected { background: #9b59b6; color: white; }"));
  log_ = new QTextEdit(this);
  log_->setReadOnly(true);
  log_->setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 13));
  log_->document()->setDocumentMargin(14);  // ten pixels more than a bare log
  log_->setStyleSheet(QStringLiteral(
      "QTextEdit { background: white; color: #333; border: 2px solid #d9c8f0; border-radius: 10px; }"));
  log_->setContextMenuPolicy(Qt::NoContextMenu);
  log_->viewport()->installEventFilter(this);
  browser_ = new render::CExplorer1(this);
  browser_->WhenViewMade([this](QWebEngineView* view) {
    view->setContextMenuPolicy(Qt::NoContextMenu);
    WatchBrowserInput(view);
  });
  connect(tree_, &QTreeWidget::itemClicked, this, [this] {
    if (controller_) controller_->PageItemClicked();
  });
  setMinimumSize(400, 300);
}

CHanZiGameDlg::~CHanZiGameDlg() = default;

void CHanZiGameDlg::Connect(FeatureHost& host, const Services& services) {
  if (controller_) return;
  controller_ = std::make_unique<GameController>(host, services, *this, timers_.set());
  // The tree and the log take the learner's window colours, as the reading view does.
  const auto colour = [](int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF).name(); };
  const QString text = colour(services.app.settings.textColor), back = colour(services.app.settings.backgroundColor);
  tree_->setStyleSheet(QStringLiteral(
                           "QTreeWidget { background: %1; color: %2; border: 2px solid #d9c8f0; border-radius: 10px;"
                           " font-family: 'Noto Sans CJK SC'; font-size: 15px; }"
                           "QTreeWidget::item:selected { background: #9b59b6; color: white; }")
                           .arg(back, text));
  log_->setStyleSheet(
      QStringLiteral("QTextEdit { background: %1; color: %2; border: 2px solid #d9c8f0; border-radius: 10px; }")
          .arg(back, text));
  browser_->onBeforeNavigate = [this](const std::string& address, bool& cancel) {
    controller_->OnBeforeNavigate(address, cancel);
  };
}

void CHanZiGameDlg::WatchBrowserInput(QWidget* view) {
  // The engine draws into a child widget that it may replace; watch it and any later one.
  view->installEventFilter(this);
  for (QObject* child : view->children())
    if (child->isWidgetType()) child->installEventFilter(this);
}

bool CHanZiGameDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded && watched == browser_->madeView()) {
    if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
      child->installEventFilter(this);
  }
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(event);
    if (m->button() == Qt::RightButton) {
      if (event->type() == QEvent::MouseButtonPress) RightDown(m->globalPosition().toPoint());
      else if (controller_) controller_->RightButtonUp();
      return watched == log_->viewport();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CHanZiGameDlg::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) RightDown(e->globalPosition().toPoint());
  QWidget::mousePressEvent(e);
}

void CHanZiGameDlg::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton && controller_) controller_->RightButtonUp();
  QWidget::mouseReleaseEvent(e);
}

void CHanZiGameDlg::RightDown(const QPoint& globalPos) {
  if (!controller_) return;
  if (!controller_->RightButtonDown(log_->textCursor().selectedText().toStdString())) return;
  QMenu menu(this);
  QAction* look = menu.addAction(QStringLiteral("查字典"));
  QAction* speak = menu.addAction(QStringLiteral("朗读"));
  QAction* chosen = menu.exec(globalPos);
  if (chosen == look) controller_->LookUpWord();
  else if (chosen == speak) controller_->SpeakWord();
}

void CHanZiGameDlg::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int w = width(), h = height();
  tree_->setGeometry(30, 0, 220, h / 2);
  log_->setGeometry(3, h / 2, 245, h - h / 2);
  browser_->setGeometry(250, 0, std::max(0, w - 250), h);
}

void CHanZiGameDlg::ShowPage(const std::string& path) { browser_->Navigate(path); }
void CHanZiGameDlg::SwapPicture(int cell, const std::string& path) {
  render::SwapPicture(browser_, std::to_string(cell), path);
}
void CHanZiGameDlg::RepaintBoard() { browser_->update(); }
void CHanZiGameDlg::AppendLog(const std::string& text) { log_->append(Q(text)); }
void CHanZiGameDlg::ClearLog() { log_->clear(); }

void CHanZiGameDlg::SetPageItems(const std::vector<std::string>& items) {
  tree_->clear();
  for (const auto& item : items) tree_->addTopLevelItem(new QTreeWidgetItem(QStringList{Q(item)}));
}

void CHanZiGameDlg::SelectPageItem(int index) {
  if (QTreeWidgetItem* item = tree_->topLevelItem(index)) {
    tree_->setCurrentItem(item);
    tree_->scrollToItem(item);
  }
}

std::string CHanZiGameDlg::SelectedPageText() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  return item ? item->text(0).toStdString() : std::string();
}

int CHanZiGameDlg::BoardWidth() const { return browser_->width(); }
int CHanZiGameDlg::BoardHeight() const { return browser_->height(); }

}  // namespace zintra
