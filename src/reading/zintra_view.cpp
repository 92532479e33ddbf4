#include "reading/zintra_view.h"

#include <QTextFrame>

#include "reading/lyrics_painter.h"

namespace zintra {

CZintraView::CZintraView(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setAcceptRichText(true);
  setFrameShape(QFrame::NoFrame);
  setPlaceholderText(QStringLiteral("在这里读课文。"));
  // A visible pane takes the whole width; the view may shrink to nothing behind it.
  setMinimumWidth(1);
}

void CZintraView::ApplyLook(const QString& face, int pointSize, int textColor, int backgroundColor) {
  QFont f(face);
  f.setPointSize(pointSize > 0 ? pointSize : 30);
  setFont(f);
  document()->setDefaultFont(f);
  QPalette p = palette();
  p.setColor(QPalette::Base, FromColorRef(backgroundColor));
  p.setColor(QPalette::Text, FromColorRef(textColor));
  QColor hint = FromColorRef(textColor);
  hint.setAlpha(110);
  p.setColor(QPalette::PlaceholderText, hint);
  setPalette(p);
}

void CZintraView::MakeWritable() {
  setReadOnly(false);
  QTextFrameFormat format = document()->rootFrame()->frameFormat();
  format.setLeftMargin(format.leftMargin() + 50);
  document()->rootFrame()->setFrameFormat(format);
}

}  // namespace zintra
