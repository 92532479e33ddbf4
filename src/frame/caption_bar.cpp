#include "frame/caption_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace zintra {

CMyCaptionBar::CMyCaptionBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("captionBar"));
  setAutoFillBackground(true);
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(12, 4, 8, 4);
  h->setSpacing(10);
  icon_ = new QLabel(this);
  icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(28, 28));
  h->addWidget(icon_);
  text_ = new QLabel(this);
  QFont f = font();
  f.setPixelSize(30);
  text_->setFont(f);
  h->addWidget(text_, 1);
  auto* close = new QToolButton(this);
  close->setText(QStringLiteral("✕"));
  close->setAutoRaise(true);
  close->setToolTip(QStringLiteral("关闭"));
  close->setStyleSheet(QStringLiteral("color:white; font-size:18px; border:none;"));
  connect(close, &QToolButton::clicked, this, &QWidget::hide);
  h->addWidget(close);
  SetBackground(QColor(0, 119, 0));
  hide();
}

void CMyCaptionBar::SetBackground(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  p.setColor(QPalette::WindowText, Qt::white);
  setPalette(p);
  text_->setPalette(p);
}

void CMyCaptionBar::SetText(const QString& text) { text_->setText(text); }
QString CMyCaptionBar::text() const { return text_->text(); }

}  // namespace zintra
