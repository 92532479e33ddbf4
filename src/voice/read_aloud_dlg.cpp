#include "voice/read_aloud_dlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zintra {

CReadAloudDlg::CReadAloudDlg(QWidget* parent)
    : QDialog(parent), timers_([this](int id) {
        if (onTimer_) onTimer_(id);
      }) {
  setWindowTitle(QStringLiteral("读一读"));
  setModal(false);
  // A window of its own above the main window, which never keeps the program running.
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_QuitOnClose, false);
  word_ = new QLabel(this);
  word_->setAlignment(Qt::AlignCenter);
  word_->setFont(QFont(QStringLiteral("楷体"), 54));
  reading_ = new QLabel(this);
  reading_->setAlignment(Qt::AlignCenter);
  reading_->setFont(QFont(QStringLiteral("汉语拼音"), 18));
  status_ = new QLabel(this);
  status_->setAlignment(Qt::AlignCenter);
  status_->setWordWrap(true);
  status_->setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 14));
  status_->setMinimumHeight(60);
  again_ = new QPushButton(QStringLiteral("再读一次"), this);
  auto* close = new QPushButton(QStringLiteral("关闭"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(again_);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(word_);
  layout->addWidget(reading_);
  layout->addWidget(status_);
  layout->addLayout(buttons);
  resize(420, 300);
}

void CReadAloudDlg::Connect(std::function<void()> again, std::function<void()> closed, std::function<void(int)> onTimer) {
  connect(again_, &QPushButton::clicked, this, [again = std::move(again)] { again(); });
  closed_ = std::move(closed);
  onTimer_ = std::move(onTimer);
}

void CReadAloudDlg::ShowCheck(const std::string& word, const std::string& reading) {
  word_->setText(QString::fromStdString(word));
  reading_->setText(QString::fromStdString(reading));
  status_->clear();
  show();
  raise();
}

void CReadAloudDlg::ShowStatus(const std::string& text, voice::CheckTone tone) {
  const char* colour = tone == voice::CheckTone::Right ? "#1b8a2f" : tone == voice::CheckTone::Wrong ? "#c0392b" : "#333333";
  status_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
  status_->setText(QString::fromStdString(text));
}

QString CReadAloudDlg::statusText() const { return status_->text(); }

void CReadAloudDlg::closeEvent(QCloseEvent* event) {
  if (closed_) closed_();
  QDialog::closeEvent(event);
}

}  // namespace zintra
