#include "reading/main_playlist_dlg.h"

#include "frame/pane_placeholder.h"

namespace zintra {

CMainPlaylistDlg::CMainPlaylistDlg(QWidget* parent) : QWidget(parent) {
  BuildPanePlaceholder(this, QStringLiteral("文"), QStringLiteral("我的课文"),
                       QStringLiteral("用「剪贴板」或「文件」放进一篇课文，或者从资料库里挑一篇。"), QColor(QStringLiteral("#f0a020")));
}

}  // namespace zintra
