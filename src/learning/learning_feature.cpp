#include "learning/learning_feature.h"

#include "kernel/pane_ids.h"
#include "learning/hanzi_card_dlg.h"
#include "learning/stroke_demo_commands.h"
#include "learning/word_management_dlg.h"

namespace zintra {

void RegisterLearning(FeatureHost& host, const Services& services, CShowHanZiStrokeDlg& demonstration) {
  RegisterStrokeDemo(host, services, demonstration);
  // Every character shown counts its strokes: the names are read while the start-up waits.
  host.AddStartupStep(0, [&app = services.app] { app.strokeNames.Load(); });
  host.AddPane(kHanZiCardPane, [&host, &services](QWidget* parent) {
    auto* dlg = new CHanZiCardDlg(parent);
    dlg->Connect(host, services);
    return dlg;
  });
  host.AddPane(kWordManagementPane, [&host, &services](QWidget* parent) {
    auto* dlg = new CWordManagementDlg(parent);
    dlg->Connect(host, services);
    return dlg;
  });
}

}  // namespace zintra
