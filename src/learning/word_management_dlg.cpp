/*
 * Builds the learning pane's widgets and implements WordManagementView so the controller can drive
 * them. It forwards list clicks, keypad plus and minus, and right clicks to the controller. The
 * controller exists only after Connect; until then the timer callback, the menu actions and the
 * event filter each check controller_ and do nothing. The pane's WindowTimers call the
 * controller's OnTimer, and background jobs run through jobs_.Runner().
 */
#include "learning/word_management_dlg.h"

#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTextEdit>
#include <QTextFrame>
#include <QTreeWidget>
#include <QWebEngineView>

#include "render/explorer.h"
#include "render/lyrics_painter.h"
#include "render/page_display.h"
#include "render/shockwave_flash.h"

namespace zintra {
namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

CWordManagementDlg::CWordManagementDlg(QWidget* parent)
    : QWidget(parent), timers_([this](int id) {
        if (controller_) controller_->OnTimer(id);
      }) {
  setObjectName(QStringLiteral("CWordManagementDlg"));
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("wordList"));
  list_->setColumnCount(2);
  // Column 0 stays empty; the characters sit in column 1.
  list_->setHeaderLabels({QString(), QStringLiteral("文本")});
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setColumnWidth(0, 20);
  list_->setColumnWidth(1, 110);
  strokePlayer_ = new render::CShockwaveflash1(this);
  strokePlayer_->setObjectName(QStringLiteral("strokeOrderPlayer"));
  componentPlayer_ = new render::CShockwaveflash1(this);
  componentPlayer_->setObjectName(QStringLiteral("componentPlayer"));
  info_ = new QTextEdit(this);
  info_->setObjectName(QStringLiteral("informationLine"));
  info_->setReadOnly(true);
  browser_ = new render::CExplorer1(this);
  browser_->setObjectName(QStringLiteral("relationPage"));
  lookupMenu_ = new QMenu(this);
  // Both actions use the app's current character, which Lookup sets just before the menu opens.
  lookupMenu_->addAction(QStringLiteral("查字典"), this, [this] {
    if (controller_) controller_->LookUpCurrent();
  });
  lookupMenu_->addAction(QStringLiteral("朗读"), this, [this] {
    if (controller_) controller_->SpeakCurrent();
  });

  connect(list_, &QTreeWidget::itemClicked, this, [this] {
    // A click only arms a 200 ms timer; the item is shown when that timer fires.
    if (controller_) controller_->ItemClicked();
  });
  // Keys and right clicks are seen before the child that has them.
  for (QWidget* w : std::initializer_list<QWidget*>{list_, info_, info_->viewport(), this}) w->installEventFilter(this);
  // The page's web view is made later, so the filter is installed when it appears and right clicks
  // on the page are caught.
  browser_->WhenViewMade([this](QWebEngineView* view) { view->installEventFilter(this); });
}

CWordManagementDlg::~CWordManagementDlg() = default;

void CWordManagementDlg::Connect(FeatureHost& host, const Services& services) {
  // services_ is set first because ApplyLook and ShowEmptyPage read it; ShowEmptyPage does nothing
  // while it is null.
  services_ = &services;
  controller_ = std::make_unique<learning::WordManagementController>(
      host, services, *this, timers_.set(), jobs_.Runner());
  ApplyLook();
  const QString blank = Q(services.app.paths.blankMovie);
  strokePlayer_->LoadMovie(0, blank);
  componentPlayer_->LoadMovie(0, blank);
  ShowEmptyPage();
}

void CWordManagementDlg::ApplyLook() {
  const CZintraApp& app = services_->app;
  const QColor text = FromColorRef(app.settings.textColor);
  const QColor back = FromColorRef(app.settings.backgroundColor);
  for (QWidget* w : std::initializer_list<QWidget*>{list_, info_}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
  }
  // 480 twips are 24 points at 1080 lines; the height follows the screen.
  QFont pinyin(QStringLiteral("Noto Sans CJK SC"));
  // A scaleY of 0.5 gives 12 points; 0.3 would give 7.2 and is raised to 10.
  pinyin.setPointSizeF(std::max(10.0, 24.0 * app.scaleY()));
  info_->setFont(pinyin);
  info_->document()->setDefaultFont(pinyin);
  QTextFrameFormat frame = info_->document()->rootFrame()->frameFormat();
  // Adds 10 to the existing left margin of the information line's text.
  frame.setLeftMargin(frame.leftMargin() + 10);
  info_->document()->rootFrame()->setFrameFormat(frame);
}

// ---- WordManagementView -------------------------------------------------------------------------

void CWordManagementDlg::ShowItems(const std::vector<std::string>& items) {
  list_->clear();
  QList<QTreeWidgetItem*> rows;
  for (const std::string& item : items) rows.append(new QTreeWidgetItem({QString(), Q(item)}));
  list_->addTopLevelItems(rows);
}

std::optional<int> CWordManagementDlg::SelectedItem() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  // The list allows one selection, so the first selected row is the only one.
  return list_->indexOfTopLevelItem(selected.first());
}

void CWordManagementDlg::SelectItem(int index) {
  QTreeWidgetItem* item = list_->topLevelItem(index);
  // An out-of-range index finds no item and leaves the selection as it was.
  if (!item) return;
  list_->setFocus();
  // Clearing first leaves exactly one row selected.
  list_->clearSelection();
  item->setSelected(true);
  list_->setCurrentItem(item);
  list_->scrollToItem(item);
}

void CWordManagementDlg::SetInformationLine(const std::string& text) { info_->setPlainText(Q(text)); }

void CWordManagementDlg::ShowPage(const std::string& path) { render::ShowPage(*browser_, path); }

void CWordManagementDlg::ShowEmptyPage() {
  if (services_) render::ClearBrowser(*browser_, services_->app.paths);
}

int CWordManagementDlg::PageWidth() const { return browser_->width(); }

render::MovieControl& CWordManagementDlg::StrokeMovie() { return *strokePlayer_; }
render::MovieControl& CWordManagementDlg::ComponentMovie() { return *componentPlayer_; }

std::string CWordManagementDlg::ReadClipboard() { return QApplication::clipboard()->text().toStdString(); }

void CWordManagementDlg::OpenLookupMenu() { lookupMenu_->popup(QCursor::pos()); }

// ---- layout and events --------------------------------------------------------------------------

void CWordManagementDlg::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int cx = width(), cy = height();
  // In a 1000×800 pane, h = 400 and c = 340. The list is 160×680 and the two players are
  // 340-square, stacked at x = 160. The information line is 500×120 at y = 680, and the page fills
  // x = 500 to the right edge.
  const int h = cy / 2, c = h - 60;
  list_->setGeometry(0, 0, 160, std::max(0, cy - 120));
  strokePlayer_->setGeometry(160, 0, c, c);
  componentPlayer_->setGeometry(160, c, c, c);
  info_->setGeometry(0, cy - 120, h + 100, 120);
  browser_->setGeometry(h + 100, 0, std::max(0, cx - h - 100), cy);
}

// The selected text of the information line or of the page goes to the clipboard for the
// lookup; without a selection the clipboard stays empty and no menu opens.
void CWordManagementDlg::CopySelection(const QString& text) {
  QClipboard* clipboard = QApplication::clipboard();
  // Cleared first, so a click without a selection leaves no earlier text for the lookup.
  clipboard->clear();
  if (!text.isEmpty()) clipboard->setText(text);
}

bool CWordManagementDlg::eventFilter(QObject* watched, QEvent* event) {
  // Before Connect every event passes through unchanged.
  if (!controller_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only keypad keys are taken, so plus and minus on the main keyboard still reach the widget.
    if (key->modifiers() & Qt::KeypadModifier) {
      if (key->key() == Qt::Key_Plus) {
        controller_->StepSelection(1);
        return true;
      }
      if (key->key() == Qt::Key_Minus) {
        controller_->StepSelection(-1);
        return true;
      }
    }
  }
  if (event->type() == QEvent::ContextMenu) {
    // Right clicks on the text land on its viewport, so both widgets count.
    if (watched == info_ || watched == info_->viewport())
      CopySelection(info_->textCursor().selectedText());
    else if (watched == browser_->madeView())
      CopySelection(browser_->madeView()->selectedText());
    else
      CopySelection({});
    controller_->RightClicked();
    // Every context-menu event is consumed, so no default menu opens; Lookup runs 200 ms later.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zintra
