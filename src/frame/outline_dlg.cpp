#include "frame/outline_dlg.h"

#include "render/pane_placeholder.h"

namespace zintra {

COutLineDlg::COutLineDlg(QWidget* parent) : QWidget(parent) {
  BuildPanePlaceholder(this, QStringLiteral("拼"), QStringLiteral("拼音一览"),
                       QStringLiteral("声母、韵母和整体认读音节一览。"), QColor(QStringLiteral("#8e6bd8")));
}

}  // namespace zintra
