#include "learning/learning_feature.h"

#include "kernel/pane_ids.h"
#include "learning/hanzi_card_dlg.h"
#include "learning/stroke_demo_commands.h"
#include "learning/word_management_dlg.h"

namespace zintra {

void RegisterLearning(FeatureHost& host, const Services& services, CShowHanZiStrokeDlg& demonstration) {
  RegisterStrokeDemo(host, services, demonstration);
  host.AddPane(kHanZiCardPane, [](QWidget* parent) { return new CHanZiCardDlg(parent); });
  host.AddPane(kWordManagementPane, [](QWidget* parent) { return new CWordManagementDlg(parent); });
}

}  // namespace zintra
