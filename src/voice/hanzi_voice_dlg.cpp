#include "voice/hanzi_voice_dlg.h"

#include "frame/pane_placeholder.h"

namespace zintra {

CHanZiVoiceDlg::CHanZiVoiceDlg(QWidget* parent) : QWidget(parent) {
  BuildPanePlaceholder(this, QStringLiteral("听"), QStringLiteral("听一听，读一读"),
                       QStringLiteral("朗读课文、听写词语，还能录下自己的声音。"), QColor(QStringLiteral("#3a87d6")));
}

}  // namespace zintra
