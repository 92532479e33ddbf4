#include "papers/papers_feature.h"

#include "kernel/pane_ids.h"
#include "papers/test_dlg.h"

namespace zintra {

void RegisterPapers(FeatureHost& host, const Services& services) {
  host.AddPane(kTestPane, [&host, &services](QWidget* parent) {
    auto* dlg = new CTestDlg(parent);
    dlg->Connect(host, services);
    return dlg;
  });
}

}  // namespace zintra
