#include "exercises/exercises_feature.h"

#include "exercises/hanzi_exercise_dlg.h"
#include "exercises/sentence_exercise_dlg.h"
#include "kernel/pane_ids.h"

namespace zintra {

void RegisterExercises(FeatureHost& host, const Services& /*services*/) {
  host.AddPane(kHanZiExercisePane, [](QWidget* parent) { return new CHanZiExerciseDlg(parent); });
  host.AddPane(kSentenceExercisePane, [](QWidget* parent) { return new CSentenceExerciseDlg(parent); });
}

}  // namespace zintra
