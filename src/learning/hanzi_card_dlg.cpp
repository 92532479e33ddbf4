/*
 * The card pane widget behind HanZiCardView. It holds two read-only text lists, a picture browser
 * and three editable combo boxes. It forwards timer ticks, combo closings and left clicks on the
 * card list to a HanZiCardController, which Connect creates with the pane's timer set and
 * background runner. Before Connect, those events are dropped because there is no controller. The
 * controller's display calls rewrite list text, mark one line by its block number, and scroll the
 * lists.
 */
#include "learning/hanzi_card_dlg.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

#include "render/explorer.h"
#include "render/page_display.h"

namespace zintra {
namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

const QColor kHighlightBack(82, 139, 139);

QTextEdit* MakeList(QWidget* parent, const QString& name) {
  auto* edit = new QTextEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  // Without wrapping, each text line is one block of one visual line, so block numbers equal list
  // indexes, and the scroll arithmetic in HighlightWord can count lines by line spacing.
  edit->setLineWrapMode(QTextEdit::NoWrap);
  QFont font(QStringLiteral("LXGW WenKai"));
  font.setPointSize(20);
  edit->setFont(font);
  // The font is set on the document as well, so text set later keeps it.
  edit->document()->setDefaultFont(font);
  return edit;
}

// The line's range gets bold white on the highlight colour; every other line its default look.
void Highlight(QTextEdit* edit, int line) {
  QTextCursor all(edit->document());
  all.select(QTextCursor::Document);
  // The whole document is reset to the default format first, so at most one line is marked at a
  // time.
  all.setCharFormat(QTextCharFormat());
  const QTextBlock block = edit->document()->findBlockByNumber(line);
  // A line out of range, such as -1 or one past the end, leaves every line plain.
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  // The selection runs from the block's start to its end, covering the whole line.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  QTextCharFormat marked;
  marked.setFontWeight(QFont::Bold);
  marked.setForeground(Qt::white);
  marked.setBackground(kHighlightBack);
  cursor.setCharFormat(marked);
}

}  // namespace

CHanZiCardDlg::CHanZiCardDlg(QWidget* parent)
    : QWidget(parent), timers_([this](int id) {
        // Ticks that arrive before Connect are ignored.
        if (controller_) controller_->OnTimer(id);
      }) {
  setObjectName(QStringLiteral("CHanZiCardDlg"));
  cards_ = MakeList(this, QStringLiteral("cardList"));
  cards_->viewport()->setCursor(Qt::PointingHandCursor);
  // Mouse events reach the viewport, not the QTextEdit itself, so the filter is installed there.
  cards_->viewport()->installEventFilter(this);
  words_ = MakeList(this, QStringLiteral("wordList"));
  browser_ = new render::CExplorer1(this);
  browser_->setObjectName(QStringLiteral("cardPicture"));
  order_ = MakeCombo(learning::kOrderCombo, {QStringLiteral("顺序"), QStringLiteral("随机")}, QStringLiteral("顺序"));
  interval_ = MakeCombo(learning::kIntervalCombo,
                        {QStringLiteral("0秒"), QStringLiteral("1秒"), QStringLiteral("3秒"), QStringLiteral("5秒"),
                         QStringLiteral("8秒"), QStringLiteral("12秒"), QStringLiteral("100秒")},
                        QStringLiteral("3秒"));
  repetitions_ = MakeCombo(learning::kRepetitionsCombo,
                           {QStringLiteral("0次"), QStringLiteral("1次"), QStringLiteral("3次"), QStringLiteral("5次"),
                            QStringLiteral("8次"), QStringLiteral("12次"), QStringLiteral("100次")},
                           QStringLiteral("3次"));
}

CHanZiCardDlg::~CHanZiCardDlg() = default;

QComboBox* CHanZiCardDlg::MakeCombo(int id, const QStringList& items, const QString& shown) {
  auto* box = new QComboBox(this);
  // Object names take the form "combo<id>".
  box->setObjectName(QStringLiteral("combo%1").arg(id));
  // Editable like the original lists: a typed text is read by the same table ("any other text").
  box->setEditable(true);
  box->addItems(items);
  box->setCurrentText(shown);
  // The choice is read when the list closes, as the list's close-up.
  connect(box, QOverload<int>::of(&QComboBox::activated), this, [this, id] {
    if (controller_) controller_->ComboClosed(id);
  });
  return box;
}

QComboBox* CHanZiCardDlg::combo(int id) const {
  switch (id) {
    case learning::kOrderCombo: return order_;
    case learning::kIntervalCombo: return interval_;
    case learning::kRepetitionsCombo: return repetitions_;
    // For any other id, ComboText returns an empty string and SetComboText does nothing.
    default: return nullptr;
  }
}

void CHanZiCardDlg::Connect(FeatureHost& host, const Services& services) {
  // Only a pointer is kept, and resizeEvent reads it, so the Services object must stay alive for
  // as long as the pane is laid out.
  services_ = &services;
  controller_ = std::make_unique<learning::HanZiCardController>(host, services, *this, timers_.set(), jobs_.Runner());
  const ReadingOptions& options = services.app.readingOptions;
  // An order value of 1 selects the second item, and every other value selects the first.
  order_->setCurrentIndex(options.order == 1 ? 1 : 0);
  // Milliseconds are divided as integers, so 2500 shows "2秒". The combo is editable, so a text
  // that is not in the list is still shown.
  interval_->setCurrentText(QStringLiteral("%1秒").arg(options.intervalMs / 1000));
  repetitions_->setCurrentText(QStringLiteral("%1次").arg(options.repetitions));
  render::ClearBrowser(*browser_, services.app.paths);
}

// ---- HanZiCardView ------------------------------------------------------------------------------

void CHanZiCardDlg::ShowCardList(const std::vector<std::string>& cards) {
  QStringList lines;
  for (const std::string& c : cards) lines << Q(c);
  // One card per line, so card i is block i for HighlightCard.
  cards_->setPlainText(lines.join(QLatin1Char('\n')));
}

void CHanZiCardDlg::HighlightCard(int line) {
  Highlight(cards_, line);
  const QTextBlock block = cards_->document()->findBlockByNumber(line);
  if (block.isValid()) {
    QTextCursor cursor(block);
    cards_->setTextCursor(cursor);
    // The cursor is put at the start of the line and scrolled into view.
    cards_->ensureCursorVisible();
  }
}

void CHanZiCardDlg::ShowWords(const std::vector<std::string>& words) {
  QStringList lines;
  for (const std::string& w : words) lines << Q(w);
  words_->setPlainText(lines.join(QLatin1Char('\n')));
  // Scrolling back to the top gives HighlightWord a known starting offset.
  words_->verticalScrollBar()->setValue(0);
}

void CHanZiCardDlg::HighlightWord(int line) {
  Highlight(words_, line);
  // The value is at least 1, so the divisions below never divide by zero.
  const int lineHeight = std::max(1, words_->fontMetrics().lineSpacing());
  QScrollBar* bar = words_->verticalScrollBar();
  const int firstVisible = bar->value() / lineHeight;
  const int visible = std::max(1, words_->viewport()->height() / lineHeight);
  // The shift, in lines, comes from CardScrollLines and is turned into pixels. With a line height
  // of 30, a scroll value of 90 and a viewport 300 px tall, the first visible line is 3 and 10
  // lines are visible.
  bar->setValue(bar->value() + learning::CardScrollLines(line, firstVisible, visible) * lineHeight);
  const QTextBlock block = words_->document()->findBlockByNumber(line);
  if (block.isValid()) {
    QTextCursor cursor(block);
    // The whole line is left selected as the text cursor.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    words_->setTextCursor(cursor);
  }
}

void CHanZiCardDlg::ShowPage(const std::string& path) { render::ShowPage(*browser_, path); }

std::string CHanZiCardDlg::ComboText(int id) const {
  const QComboBox* box = combo(id);
  return box ? box->currentText().toStdString() : std::string();
}

void CHanZiCardDlg::SetComboText(int id, const std::string& text) {
  if (QComboBox* box = combo(id)) box->setCurrentText(Q(text));
}

// ---- layout and events --------------------------------------------------------------------------

void CHanZiCardDlg::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Both scales stay at 1.0 until Connect provides the services.
  const double sx = services_ ? services_->app.scaleX() : 1.0;
  const double sy = services_ ? services_->app.scaleY() : 1.0;
  // A strip at the bottom holds the combos: with a height of 600 and sy at 1.5, the strip starts
  // at 540.
  const int bottom = height() - static_cast<int>(40 * sy);
  cards_->setGeometry(10, 0, 250, std::max(0, bottom));
  browser_->setGeometry(270, 0, 330, 330);
  // Only the words list uses the horizontal scale, and its width cannot go below 0: a width of 700
  // with sx at 1 gives 80.
  words_->setGeometry(610, 0, std::max(0, width() - static_cast<int>(620 * sx)), std::max(0, bottom));
  order_->setGeometry(10, bottom, 120, order_->sizeHint().height());
  interval_->setGeometry(140, bottom, 120, interval_->sizeHint().height());
  repetitions_->setGeometry(270, bottom, 120, repetitions_->sizeHint().height());
}

bool CHanZiCardDlg::eventFilter(QObject* watched, QEvent* event) {
  if (controller_ && watched == cards_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      // The line whose range holds the point; a click below the last line holds none.
      const QPoint at = mouse->position().toPoint();
      // cursorForPosition snaps to the nearest text, so a click below the text would land on the
      // last line. Comparing the point with the bottom of the last block's rectangle keeps that
      // click from counting as a line.
      const QTextCursor cursor = cards_->cursorForPosition(at);
      const QRect lastLine = cards_->cursorRect(QTextCursor(cards_->document()->lastBlock()));
      std::optional<int> line;
      if (at.y() <= lastLine.bottom()) line = cursor.blockNumber();
      controller_->CardLineClicked(line);
      // The left-button release is consumed and not passed on to the text edit. Other buttons and
      // events go to the default filter.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zintra
