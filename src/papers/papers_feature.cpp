#include "papers/papers_feature.h"

#include "kernel/pane_ids.h"
#include "papers/test_dlg.h"

namespace zintra {

void RegisterPapers(FeatureHost& host, const Services& /*services*/) {
  host.AddPane(kTestPane, [](QWidget* parent) { return new CTestDlg(parent); });
}

}  // namespace zintra
