#include "reading/create_script_dlg.h"

#include "render/pane_placeholder.h"

namespace zintra {

CCreateScriptDlg::CCreateScriptDlg(QWidget* parent) : QWidget(parent) {
  BuildPanePlaceholder(this, QStringLiteral("注"), QStringLiteral("汉字注音"),
                       QStringLiteral("给课文里的汉字注上拼音。"), QColor(QStringLiteral("#e8833a")));
}

}  // namespace zintra
