#include "voice/hanzi_voice_dlg.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QVBoxLayout>

namespace zintra {
namespace {

QColor FromRef(int ref) { return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); }

// One display line: its first position in the document and its length, break excluded.
struct LineSpan {
  int start = 0;
  int length = 0;
  bool endsBlock = false;
};

std::vector<LineSpan> LineSpans(QTextDocument* doc) {
  doc->documentLayout()->documentSize();  // lays the document out when it is not yet
  std::vector<LineSpan> spans;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    const QTextLayout* layout = b.layout();
    const int lines = layout ? layout->lineCount() : 0;
    if (lines == 0) {
      spans.push_back({b.position(), b.length() - 1, true});
      continue;
    }
    for (int i = 0; i < lines; ++i) {
      const QTextLine line = layout->lineAt(i);
      const int len = std::min(line.textLength(), b.length() - 1 - line.textStart());
      spans.push_back({b.position() + line.textStart(), std::max(len, 0), i == lines - 1});
    }
  }
  // The empty block after a final line break is no line of text.
  if (spans.size() > 1 && spans.back().length == 0 && doc->lastBlock().length() == 1) spans.pop_back();
  return spans;
}

}  // namespace

CHanZiVoiceDlg::CHanZiVoiceDlg(QWidget* parent)
    : QWidget(parent), timers_([this](int id) {
        if (dictation_) dictation_->OnTimer(id);
      }) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  text_ = new QTextEdit(this);
  text_->setObjectName(QStringLiteral("dictationText"));
  text_->setAcceptRichText(false);
  text_->setPlaceholderText(QStringLiteral("把要听写的课文粘贴到这里，再按“朗读”。"));
  text_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(text_, &QWidget::customContextMenuRequested, this, &CHanZiVoiceDlg::ShowContextMenu);
  text_->installEventFilter(this);
  layout->addWidget(text_);
  Connect({});
}

CHanZiVoiceDlg::~CHanZiVoiceDlg() = default;

void CHanZiVoiceDlg::Connect(Services services) {
  services_ = std::move(services);
  voice::DictationHooks h;
  h.speak = services_.speak;
  h.isSpeaking = services_.isSpeaking;
  h.setTimer = [this](int id, int ms) { timers_.Start(id, ms, true); };
  h.killTimer = [this](int id) { timers_.Stop(id); };
  h.setPosition = services_.setPosition;
  h.notice = services_.notice;
  h.setText = [this](const std::string& t) { SetText(t); };
  h.setReadOnly = [this](bool ro) { text_->setReadOnly(ro); };
  h.selectLine = [this](int line) { SelectLine(line); };
  h.applyReadingFormat = [this] { ApplyLook(); };
  for (int id : {voice::kTimerNextSentence, voice::kTimerAwaitReading, voice::kTimerRepeat}) timers_.Stop(id);
  dictation_ = std::make_unique<voice::Dictation>(std::move(h), services_.punctuation);
}

void CHanZiVoiceDlg::ApplyLook() {
  const Look look = services_.look ? services_.look() : Look{};
  QTextCharFormat f;
  f.setFontWeight(QFont::Bold);
  f.setFontPointSize(look.heightTwips / 20.0);
  f.setForeground(FromRef(look.textColor));
  f.setFontFamilies({look.face});
  QTextCursor all(text_->document());
  all.select(QTextCursor::Document);
  all.mergeCharFormat(f);
  QFont font(look.face);
  font.setBold(true);
  font.setPointSizeF(look.heightTwips / 20.0);
  text_->document()->setDefaultFont(font);
  text_->setCurrentCharFormat(f);
  format_ = f;
  lookApplied_ = true;
  QPalette p = text_->palette();
  p.setColor(QPalette::Base, FromRef(look.backgroundColor));
  p.setColor(QPalette::Text, FromRef(look.textColor));
  QColor hint = FromRef(look.textColor);
  hint.setAlpha(110);
  p.setColor(QPalette::PlaceholderText, hint);
  text_->setPalette(p);
  // The window's style sheet outranks widget palettes: the colours go into a sheet of their own.
  text_->setStyleSheet(QStringLiteral("QTextEdit { background-color: %1; color: %2; }")
                           .arg(FromRef(look.backgroundColor).name(), FromRef(look.textColor).name()));
  // The text starts 20 pixels in from the left edge.
  QTextFrameFormat frame = text_->document()->rootFrame()->frameFormat();
  frame.setLeftMargin(20);
  text_->document()->rootFrame()->setFrameFormat(frame);
}

std::vector<std::string> CHanZiVoiceDlg::DisplayLines() const {
  std::vector<std::string> out;
  const QString all = text_->document()->toPlainText();
  for (const LineSpan& s : LineSpans(text_->document())) {
    QString line = all.mid(s.start, s.length);
    if (s.endsBlock) line += QLatin1Char('\n');
    out.push_back(line.toStdString());
  }
  return out;
}

void CHanZiVoiceDlg::SetText(const std::string& text) {
  // New text takes the format of the last reset, as text typed into the box would.
  QTextCursor all(text_->document());
  all.select(QTextCursor::Document);
  if (lookApplied_)
    all.insertText(QString::fromStdString(text), format_);
  else
    all.insertText(QString::fromStdString(text));
  QTextCursor c = text_->textCursor();
  c.movePosition(QTextCursor::Start);
  text_->setTextCursor(c);
}

std::string CHanZiVoiceDlg::Text() const { return text_->toPlainText().toStdString(); }

int CHanZiVoiceDlg::LineWidth() const {
  QTextDocument* doc = text_->document();
  const QTextFrameFormat frame = doc->rootFrame()->frameFormat();
  const qreal usable = doc->textWidth() - 2 * doc->documentMargin() - frame.leftMargin() - frame.rightMargin();
  const QFont font = lookApplied_ ? format_.font() : doc->defaultFont();
  const qreal character = QFontMetricsF(font).horizontalAdvance(QStringLiteral("汉"));
  if (usable <= 0 || character <= 0) return 0;
  return 2 * std::max(1, static_cast<int>(usable / character));
}

void CHanZiVoiceDlg::SelectLine(int line) {
  text_->setFocus();
  const QTextBlock block = text_->document()->findBlockByNumber(line);
  if (line < 0 || !block.isValid()) return;
  QTextCursor c(text_->document());
  c.setPosition(block.position());
  const int end = block.position() + block.length();
  c.setPosition(std::min(end, text_->document()->characterCount() - 1), QTextCursor::KeepAnchor);
  text_->setTextCursor(c);
  text_->ensureCursorVisible();
}

void CHanZiVoiceDlg::PasteAndReset() {
  text_->paste();
  dictation_->OnPasted(static_cast<int>(LineSpans(text_->document()).size()));
  QTextCursor c = text_->textCursor();
  c.movePosition(QTextCursor::Start);
  text_->setTextCursor(c);
}

void CHanZiVoiceDlg::ShowContextMenu(const QPoint& pos) {
  std::unique_ptr<QMenu> menu(text_->createStandardContextMenu());
  for (QAction* a : menu->actions()) {
    if (a->objectName() != QStringLiteral("edit-paste")) continue;
    disconnect(a, &QAction::triggered, nullptr, nullptr);
    connect(a, &QAction::triggered, this, [this] { PasteAndReset(); });
  }
  menu->exec(text_->mapToGlobal(pos));
}

bool CHanZiVoiceDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    if (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier)) dictation_->SkipSentence();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zintra
