#include "learning/word_management_dlg.h"

#include "render/pane_placeholder.h"

namespace zintra {

CWordManagementDlg::CWordManagementDlg(QWidget* parent) : QWidget(parent) {
  BuildPanePlaceholder(this, QStringLiteral("学"), QStringLiteral("学一学"),
                       QStringLiteral("按「汉字列表」把课文里的字和词一个一个学过去。"), QColor(QStringLiteral("#2f9e6e")));
}

}  // namespace zintra
