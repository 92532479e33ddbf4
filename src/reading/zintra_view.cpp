#include "reading/zintra_view.h"

#include <QCursor>
#include <QScrollBar>
#include <QTextFrame>
#include <QWheelEvent>

#include "reading/caret_text.h"
#include "reading/lookup_placement.h"
#include "reading/mini_html_dlg.h"
#include "reading/selection_word.h"
#include "render/lyrics_painter.h"

namespace zintra {

CZintraView::CZintraView(QWidget* parent) : QTextEdit(parent), timers_([this](int id) { OnTimer(id); }) {
  setReadOnly(true);
  setAcceptRichText(true);
  setFrameShape(QFrame::NoFrame);
  setPlaceholderText(QStringLiteral("在这里读课文。"));
  // A visible pane takes the whole width; the view may shrink to nothing behind it.
  setMinimumWidth(1);
  auto pointed = [this] {
    if (!onCharacterPointed) return;
    if (auto c = reading::PointedCharacter(reading::CaretTextOf(*this))) onCharacterPointed(*c);
  };
  connect(this, &QTextEdit::cursorPositionChanged, this, pointed);
  connect(this, &QTextEdit::selectionChanged, this, pointed);
}

void CZintraView::ApplyLook(const QString& face, int pointSize, int textColor, int backgroundColor) {
  reading::ReadingFormat f;
  f.face = face.toStdString();
  f.fontSize = pointSize > 0 ? pointSize : 30;
  f.textColor = textColor;
  f.backgroundColor = backgroundColor;
  ApplyReadingFormat(f);
}

void CZintraView::MakeWritable() {
  setReadOnly(false);
  QTextFrameFormat format = document()->rootFrame()->frameFormat();
  format.setLeftMargin(format.leftMargin() + 50);
  document()->rootFrame()->setFrameFormat(format);
}

void CZintraView::ApplyReadingFormat(const reading::ReadingFormat& format) {
  format_ = format;
  heightTwips_ = format.fontSize * 20;
  const QString face = QString::fromStdString(format.face);
  QFont font(face);
  font.setBold(true);
  font.setPointSizeF(heightTwips_ / 20.0);
  setFont(font);
  document()->setDefaultFont(font);
  QTextCharFormat cf;
  cf.setFontWeight(QFont::Bold);
  cf.setFontPointSize(heightTwips_ / 20.0);
  cf.setFontFamilies({face});
  cf.setForeground(FromColorRef(format.textColor));
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  all.mergeCharFormat(cf);
  setCurrentCharFormat(cf);
  ApplyBackground(format.backgroundColor);
  QPalette p = palette();
  p.setColor(QPalette::Text, FromColorRef(format.textColor));
  shownTextColor_ = FromColorRef(format.textColor);
  QColor hint = FromColorRef(format.textColor);
  hint.setAlpha(110);
  p.setColor(QPalette::PlaceholderText, hint);
  setPalette(p);
  ApplyColoursSheet();
  QTextCursor c = textCursor();
  c.movePosition(QTextCursor::Start);
  setTextCursor(c);
}

void CZintraView::ApplyHeight(int heightTwips) {
  heightTwips_ = heightTwips;
  format_.fontSize = heightTwips / 20;
  QTextCharFormat cf;
  cf.setFontPointSize(heightTwips / 20.0);
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  all.mergeCharFormat(cf);
  mergeCurrentCharFormat(cf);
  QFont font = document()->defaultFont();
  font.setPointSizeF(heightTwips / 20.0);
  document()->setDefaultFont(font);
}

void CZintraView::ApplyTextColor(int colorRef) {
  // A negative colour is the automatic one: the desktop's window-text colour.
  const QColor c = colorRef < 0 ? palette().color(QPalette::WindowText) : FromColorRef(colorRef);
  if (colorRef >= 0) format_.textColor = colorRef;
  QTextCharFormat cf;
  cf.setForeground(c);
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  all.mergeCharFormat(cf);
  mergeCurrentCharFormat(cf);
  QPalette p = palette();
  p.setColor(QPalette::Text, c);
  setPalette(p);
  shownTextColor_ = c;
  ApplyColoursSheet();
  QTextCursor caret = textCursor();
  caret.movePosition(QTextCursor::Start);
  setTextCursor(caret);
}

void CZintraView::ApplyBackground(int colorRef) {
  format_.backgroundColor = colorRef;
  QPalette p = palette();
  p.setColor(QPalette::Base, FromColorRef(colorRef));
  setPalette(p);
  ApplyColoursSheet();
}

void CZintraView::ApplyColoursSheet() {
  // The window's style sheet outranks widget palettes: the colours go into a sheet of their own.
  setStyleSheet(QStringLiteral("CZintraView { background-color: %1; color: %2; }")
                    .arg(FromColorRef(format_.backgroundColor).name(), shownTextColor_.name()));
}

void CZintraView::insertFromMimeData(const QMimeData* source) {
  QTextEdit::insertFromMimeData(source);
  ApplyReadingFormat(format_);
  if (onPasted) onPasted();
}

void CZintraView::wheelEvent(QWheelEvent* e) {
  // Three lines a turn, whatever the size of the turn.
  const int dy = e->angleDelta().y();
  if (dy == 0) return QTextEdit::wheelEvent(e);
  const int line = QFontMetrics(document()->defaultFont()).lineSpacing();
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + (dy < 0 ? 3 : -3) * line);
  e->accept();
}

void CZintraView::mousePressEvent(QMouseEvent* e) {
  if (dictionary_ && dictionary_->isVisible()) dictionary_->hide();
  QTextEdit::mousePressEvent(e);
}

void CZintraView::mouseDoubleClickEvent(QMouseEvent* e) {
  QTextEdit::mouseDoubleClickEvent(e);
  timers_.Start(reading::kTimerDoubleClickLookup, reading::kDoubleClickLookupDelayMs, false);
}

void CZintraView::OnTimer(int id) {
  if (id == reading::kTimerDoubleClickLookup) {
    LookUpSelection();
  } else if (id == reading::kTimerLookupAutoHide) {
    if (!dictionary_ || !dictionary_->KeepOrHide(QCursor::pos())) timers_.Stop(reading::kTimerLookupAutoHide);
  }
}

void CZintraView::LookUpSelection() {
  QString selected = textCursor().selectedText();
  selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
  const auto word = reading::EnglishWordFromSelection(selected.toStdString());
  if (!word) return;
  if (speakPrompt) speakPrompt(*word);
  if (!dictionary_) return;
  const QPoint topLeft = viewport()->mapToGlobal(QPoint(0, 0));
  const reading::ViewRect rect{topLeft.x(), topLeft.y(), topLeft.x() + viewport()->width(),
                               topLeft.y() + viewport()->height()};
  dictionary_->onEnglishShown = [this] { timers_.Start(reading::kTimerLookupAutoHide, reading::kLookupAutoHideMs, true); };
  dictionary_->LookUpEnglish(*word, QCursor::pos(), rect);
}

}  // namespace zintra
