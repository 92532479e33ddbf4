#include "papers/test_dlg.h"

#include "render/pane_placeholder.h"

namespace zintra {

CTestDlg::CTestDlg(QWidget* parent) : QWidget(parent) {
  BuildPanePlaceholder(this, QStringLiteral("考"), QStringLiteral("考一考"),
                       QStringLiteral("在「考试」里勾选题型，按「生成」出一份试卷，做完按「交卷」。"), QColor(QStringLiteral("#d9534f")));
}

}  // namespace zintra
