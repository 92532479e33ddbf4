#include "games/games_feature.h"

#include "games/hanzi_game_dlg.h"
#include "kernel/pane_ids.h"

namespace zintra {

void RegisterGames(FeatureHost& host, const Services& /*services*/) {
  host.AddPane(kGamePane, [](QWidget* parent) { return new CHanZiGameDlg(parent); });
}

}  // namespace zintra
