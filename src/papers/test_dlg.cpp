#include "papers/test_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTreeWidget>
#include <QWebEngineView>

#include "render/explorer.h"

namespace zintra {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The four item images: not answered, answered, right, wrong.
QIcon ItemImage(int image) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colours[4] = {QColor(170, 170, 170), QColor(60, 120, 200), QColor(0, 140, 60), QColor(200, 40, 40)};
  p.setPen(QPen(colours[image], 2));
  switch (image) {
    case 0:
      p.drawEllipse(QRectF(3, 3, 10, 10));
      break;
    case 1:
      p.setBrush(colours[image]);
      p.drawEllipse(QRectF(3, 3, 10, 10));
      break;
    case 2:
      p.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 13), QPointF(14, 3)}));
      break;
    default:
      p.drawLine(QPointF(3, 3), QPointF(13, 13));
      p.drawLine(QPointF(13, 3), QPointF(3, 13));
      break;
  }
  return QIcon(pm);
}

QString ItemText(int question) { return QStringLiteral("第%1题").arg(question); }

}  // namespace

CTestDlg::CTestDlg(QWidget* parent)
    : QWidget(parent), timers_([this](int id) {
        if (controller_) controller_->OnTimer(id);
      }) {
  for (int i = 0; i < 4; ++i) images_[i] = ItemImage(i);
  tree_ = new QTreeWidget(this);
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setIconSize(QSize(16, 16));
  tree_->setFixedWidth(220);
  browser_ = new render::CExplorer1(this);
  auto* layout = new QHBoxLayout(this);
  // The tree keeps a 30-pixel margin on its left; the browser takes the rest.
  layout->setContentsMargins(30, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tree_);
  layout->addWidget(browser_, 1);
  browser_->onBeforeNavigate = [this](const std::string& address, bool& cancel) {
    navigation_.OnBeforeNavigate(address, cancel);
  };
  connect(browser_, &render::CExplorer1::documentComplete, this, [this](const QString&, bool ok) {
    if (ok && controller_) controller_->DocumentComplete();
  });
  connect(tree_, &QTreeWidget::itemClicked, this, [this] {
    if (controller_) controller_->TreeClicked();
  });
  browser_->WhenViewMade([this](QWebEngineView* view) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this] {
      if (controller_) controller_->RightPressed();
    });
  });
  setMinimumSize(400, 300);
}

CTestDlg::~CTestDlg() = default;

void CTestDlg::Connect(FeatureHost& host, const Services& services) {
  if (controller_) return;
  controller_ = std::make_unique<papers::PaperController>(host, services, *this, timers_.set());
  navigation_.onAnswer = [this](const std::string& option) { controller_->AnswerClicked(option); };
}

void CTestDlg::SetQuestions(int count) {
  tree_->clear();
  for (int i = 1; i <= count; ++i) {
    auto* item = new QTreeWidgetItem(tree_, QStringList{ItemText(i)});
    item->setIcon(0, images_[0]);
    item->setData(0, Qt::UserRole, i);
  }
}

QTreeWidgetItem* CTestDlg::ItemOf(int question) const {
  for (int i = 0; i < tree_->topLevelItemCount(); ++i)
    if (tree_->topLevelItem(i)->data(0, Qt::UserRole).toInt() == question) return tree_->topLevelItem(i);
  return nullptr;
}

void CTestDlg::SetImage(int question, int image) {
  if (auto* item = ItemOf(question); item && image >= 0 && image < 4) item->setIcon(0, images_[image]);
}

void CTestDlg::RemoveQuestion(int question) { delete ItemOf(question); }

void CTestDlg::SelectQuestion(int question) {
  auto* item = ItemOf(question);
  if (!item) return;
  tree_->setCurrentItem(item);
  tree_->scrollToItem(item);
}

int CTestDlg::SelectedQuestion() const {
  auto* item = tree_->currentItem();
  return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void CTestDlg::Navigate(const std::string& path) { browser_->Navigate(path); }

void CTestDlg::SwapPicture(const std::string& id, const std::string& path) { render::SwapPicture(browser_, id, path); }

bool CTestDlg::Confirm(const std::string& question) {
  return QMessageBox::question(this, QStringLiteral("考试"), Q(question), QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

int CTestDlg::BrowserWidth() const { return browser_->width() > 200 ? browser_->width() : width() - 250; }

std::string CTestDlg::SelectedText() const {
  return browser_->madeView() ? browser_->madeView()->selectedText().toStdString() : std::string();
}

int CTestDlg::AskLookupMenu() {
  QMenu menu(this);
  QAction* look = menu.addAction(QStringLiteral("查字典"));
  QAction* speak = menu.addAction(QStringLiteral("朗读"));
  QAction* chosen = menu.exec(QCursor::pos());
  return chosen == look ? 1 : chosen == speak ? 2 : 0;
}

}  // namespace zintra
