#include "sheets/hanzi_tie_dlg.h"

#include "frame/pane_placeholder.h"

namespace zintra {

CHanZiTieDlg::CHanZiTieDlg(QWidget* parent) : QWidget(parent) {
  BuildPanePlaceholder(this, QStringLiteral("书"), QStringLiteral("学习拼音和写字"),
                       QStringLiteral("在「书写」里给课文注音，做描红、书写和拼音练习纸。"), QColor(QStringLiteral("#e8833a")));
}

}  // namespace zintra
