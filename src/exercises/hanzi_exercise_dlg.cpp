#include "exercises/hanzi_exercise_dlg.h"

#include "render/pane_placeholder.h"

namespace zintra {

CHanZiExerciseDlg::CHanZiExerciseDlg(QWidget* parent) : QWidget(parent) {
  BuildPanePlaceholder(this, QStringLiteral("练"), QStringLiteral("练一练"),
                       QStringLiteral("点笔画、点部件、认整字，一步一步练会每个字。"), QColor(QStringLiteral("#16a2b8")));
}

}  // namespace zintra
