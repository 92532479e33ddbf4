/*
 * Fills the sentence exercise pane with a placeholder: one BuildPanePlaceholder call sets its
 * symbol, title, text and colour.
 */
#include "exercises/sentence_exercise_dlg.h"

#include "render/pane_placeholder.h"

namespace zintra {

CSentenceExerciseDlg::CSentenceExerciseDlg(QWidget* parent) : QWidget(parent) {
  BuildPanePlaceholder(this, QStringLiteral("句"), QStringLiteral("句子练习"),
                       QStringLiteral("用课文里的句子来练习。"), QColor(QStringLiteral("#16a2b8")));
}

}  // namespace zintra
