#include "exercises/exercises_feature.h"

#include "exercises/hanzi_exercise_dlg.h"
#include "exercises/sentence_exercise_dlg.h"
#include "kernel/pane_ids.h"

namespace zintra {

void RegisterExercises(FeatureHost& host, const Services& services) {
  host.AddPane(kHanZiExercisePane, [&host, &services](QWidget* parent) {
    auto* dlg = new CHanZiExerciseDlg(parent);
    dlg->Connect(host, services);
    return dlg;
  });
  host.AddPane(kSentenceExercisePane, [](QWidget* parent) { return new CSentenceExerciseDlg(parent); });
}

}  // namespace zintra
