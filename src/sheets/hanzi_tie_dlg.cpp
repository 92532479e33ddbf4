#include "sheets/hanzi_tie_dlg.h"

#include <QLabel>
#include <algorithm>
#include <QLineEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>


namespace zintra {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kTitleHeight = 60;
constexpr int kGap = 10;

QLabel* FieldLabel(const QString& text, const QString& colour, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: 8px; padding: 2px 12px;"
                                  " font-family: 'Noto Sans CJK SC'; font-size: 15px; font-weight: bold; }")
                       .arg(colour));
  return l;
}

}  // namespace

CHanZiTieDlg::CHanZiTieDlg(QWidget* parent) : QWidget(parent) {
  setStyleSheet(QStringLiteral("CHanZiTieDlg { background: #fff8ec; }"));
  setAttribute(Qt::WA_StyledBackground, true);
  title_ = new QLineEdit(this);
  title_->setPlaceholderText(QStringLiteral("字帖的题目"));
  title_->setStyleSheet(QStringLiteral(
      "QLineEdit { background: white; color: #b85c00; border: 2px solid #f3c98b; border-radius: 12px;"
      " padding: 4px 14px; font-family: 'Noto Sans CJK SC'; font-size: 22px; font-weight: bold; }"));
  textLabel_ = FieldLabel(QStringLiteral("课文"), QStringLiteral("#e8833a"), this);
  pinyinLabel_ = FieldLabel(QStringLiteral("拼音"), QStringLiteral("#3a8ee8"), this);
  const QString fieldStyle = QStringLiteral(
      "QTextEdit { background: white; color: #333; border: 2px solid %1; border-radius: 12px; padding: 6px; }");
  text_ = new QTextEdit(this);
  text_->setAcceptRichText(false);
  text_->setPlaceholderText(QStringLiteral("把要练习的课文放在这里。"));
  text_->setFont(QFont(QStringLiteral("LXGW WenKai"), 22));
  text_->setStyleSheet(fieldStyle.arg(QStringLiteral("#f3c98b")));
  pinyin_ = new QTextEdit(this);
  pinyin_->setAcceptRichText(false);
  pinyin_->setPlaceholderText(QStringLiteral("点「注音」，每个字和它的拼音在这里各占一行。"));
  // "汉语拼音" stands for the pinyin face; the program maps it to a font that has every tone mark.
  QFont pinyinFont(QStringLiteral("汉语拼音"), 16);
  pinyinFont.setFamilies({QStringLiteral("汉语拼音"), QStringLiteral("Noto Sans CJK SC")});
  pinyin_->setFont(pinyinFont);
  pinyin_->setStyleSheet(fieldStyle.arg(QStringLiteral("#a9cdf5")));
  setMinimumSize(300, 200);

}

CHanZiTieDlg::~CHanZiTieDlg() = default;

void CHanZiTieDlg::Connect(FeatureHost& host, const Services& services) {
  if (controller_) return;
  controller_ = std::make_unique<CopybookTextController>(services, *this);
  controller_->RegisterCommands(host);
}

void CHanZiTieDlg::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The title strip across the top; text and pinyin share the rest, the text wider.
  const int w = width(), h = height();
  title_->setGeometry(kGap, kGap, w - 2 * kGap, kTitleHeight - kGap);
  const int top = kTitleHeight + kGap, labelH = 28;
  const int textW = (w - 3 * kGap) * 3 / 5, pinyinW = w - 3 * kGap - textW;
  textLabel_->setGeometry(kGap, top, 80, labelH);
  pinyinLabel_->setGeometry(2 * kGap + textW, top, 80, labelH);
  const int fieldTop = top + labelH + 4, fieldH = std::max(0, h - fieldTop - kGap);
  text_->setGeometry(kGap, fieldTop, textW, fieldH);
  pinyin_->setGeometry(2 * kGap + textW, fieldTop, pinyinW, fieldH);
}

std::string CHanZiTieDlg::Text() const { return text_->toPlainText().toStdString(); }
std::string CHanZiTieDlg::Pinyin() const { return pinyin_->toPlainText().toStdString(); }
void CHanZiTieDlg::SetPinyin(const std::string& text) { pinyin_->setPlainText(Q(text)); }

void CHanZiTieDlg::MarkInPinyin(const std::string& mark, int color) {
  QTextCharFormat f;
  f.setFontWeight(QFont::Bold);
  f.setForeground(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
  f.setBackground(QColor(255, 236, 200));  // a soft patch so that a lone comma catches the eye
  QTextDocument* doc = pinyin_->document();
  for (QTextCursor c = doc->find(Q(mark)); !c.isNull(); c = doc->find(Q(mark), c)) c.mergeCharFormat(f);
}

}  // namespace zintra
