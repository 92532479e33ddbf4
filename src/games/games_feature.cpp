#include "games/games_feature.h"

#include "games/hanzi_game_dlg.h"
#include "kernel/pane_ids.h"

namespace zintra {

void RegisterGames(FeatureHost& host, const Services& services) {
  host.AddPane(kGamePane, [&host, &services](QWidget* parent) {
    auto* dlg = new CHanZiGameDlg(parent);
    dlg->Connect(host, services);
    return dlg;
  });
}

}  // namespace zintra
