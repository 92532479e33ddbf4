#pragma once
// The face of a feature pane whose feature has not arrived yet: a large character badge, the
// feature's name and one line on what it will do.
#include <QColor>
#include <QLabel>
#include <QLinearGradient>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

namespace zintra {

inline void BuildPanePlaceholder(QWidget* pane, const QString& badge, const QString& title,
                                 const QString& line, const QColor& accent) {
  QLinearGradient wash(0, 0, 0, 1);
  wash.setCoordinateMode(QGradient::ObjectMode);
  wash.setColorAt(0, QColor(0xfb, 0xfc, 0xfe));
  wash.setColorAt(1, QColor(0xe9, 0xee, 0xf5));
  QPalette palette = pane->palette();
  palette.setBrush(QPalette::Window, QBrush(wash));
  pane->setPalette(palette);
  pane->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(pane);
  layout->addStretch(2);
  auto* mark = new QLabel(badge, pane);
  mark->setAlignment(Qt::AlignCenter);
  mark->setFixedSize(140, 140);
  mark->setStyleSheet(QStringLiteral("background:%1; color:white; border-radius:70px; font-size:72px;"
                                     "font-family:'LXGW WenKai','Noto Sans CJK SC';")
                          .arg(accent.name()));
  layout->addWidget(mark, 0, Qt::AlignHCenter);
  auto* heading = new QLabel(title, pane);
  heading->setAlignment(Qt::AlignCenter);
  heading->setStyleSheet(QStringLiteral("color:#2b3440; font-size:34px; font-weight:bold; margin-top:18px;"));
  layout->addWidget(heading);
  auto* text = new QLabel(line, pane);
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  text->setStyleSheet(QStringLiteral("color:#5b6673; font-size:20px; margin-top:6px;"));
  layout->addWidget(text);
  layout->addStretch(3);
}

}  // namespace zintra
