#pragma once
// The main frame's playback settings: the speed commands ("语音速度" and its seven items) set
// the rate on both players, and the status-bar volume reaches every player.
#include <vector>

#include "kernel/feature_host.h"
#include "reading/playback_speed.h"

namespace zintra::reading {

class MediaCommands {
 public:
  explicit MediaCommands(std::vector<VlcPlayer*> players) : players_(std::move(players)) {}
  void Register(FeatureHost& host);
  const PlaybackSpeed& speed() const { return speed_; }

 private:
  std::vector<VlcPlayer*> players_;
  PlaybackSpeed speed_;
};

}  // namespace zintra::reading
