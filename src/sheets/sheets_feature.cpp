#include "sheets/sheets_feature.h"

#include "kernel/pane_ids.h"
#include "sheets/hanzi_tie_dlg.h"

namespace zintra {

void RegisterSheets(FeatureHost& host, const Services& services) {
  host.AddPane(kHanZiTiePane, [&host, &services](QWidget* parent) {
    auto* dlg = new CHanZiTieDlg(parent);
    dlg->Connect(host, services);
    return dlg;
  });
}

}  // namespace zintra
