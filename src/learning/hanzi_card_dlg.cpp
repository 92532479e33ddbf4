#include "learning/hanzi_card_dlg.h"

#include "render/pane_placeholder.h"

namespace zintra {

CHanZiCardDlg::CHanZiCardDlg(QWidget* parent) : QWidget(parent) {
  BuildPanePlaceholder(this, QStringLiteral("字"), QStringLiteral("学习汉字"),
                       QStringLiteral("一张张汉字卡片：读音、笔画、部首和组词。"), QColor(QStringLiteral("#2f9e6e")));
}

}  // namespace zintra
