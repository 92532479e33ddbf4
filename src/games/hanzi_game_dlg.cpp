#include "games/hanzi_game_dlg.h"

#include "render/pane_placeholder.h"

namespace zintra {

CHanZiGameDlg::CHanZiGameDlg(QWidget* parent) : QWidget(parent) {
  BuildPanePlaceholder(this, QStringLiteral("玩"), QStringLiteral("玩一玩"),
                       QStringLiteral("汉字拼装、词语连连看、词语接龙和句子拼装。"), QColor(QStringLiteral("#9b59b6")));
}

}  // namespace zintra
