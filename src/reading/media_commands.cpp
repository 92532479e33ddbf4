#include "reading/media_commands.h"

#include "reading/vlc_player.h"

namespace zintra::reading {

void MediaCommands::Register(FeatureHost& host) {
  for (int id : {ID_MEDIA_RATE, ID_RATE_FAST3, ID_RATE_FAST2, ID_RATE_FAST1, ID_MEDIA_NORMAL, ID_RATE_SLOW1,
                 ID_RATE_SLOW2, ID_RATE_SLOW3})
    host.AddCommand(
        id, [this, id] { speed_.Apply(id, players_); }, [this, id] { return CommandState{true, speed_.Checked(id)}; });
  host.AddVolumeHook([this](int volume) { SetVolumeOnAll(players_, volume); });
}

}  // namespace zintra::reading
