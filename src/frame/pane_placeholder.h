#pragma once
// The face of a feature pane whose feature has not arrived yet: a large character badge, the
// feature's name and one line on what it will do.
#include <QColor>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace zintra {

inline void BuildPanePlaceholder(QWidget* pane, const QString& badge, const QString& title,
                                 const QString& line, const QColor& accent) {
  pane->setObjectName(QStringLiteral("featurePane"));
  pane->setAutoFillBackground(true);
  pane->setStyleSheet(QStringLiteral(
      "QWidget#featurePane { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #fbfcfe, stop:1 #eef2f7); }"));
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
