#pragma once
// The playback-speed commands of the main frame ("语音速度" and its seven items) and the
// stored rate and level they set on both players.
#include <optional>
#include <vector>
#include "kernel/command_ids.h"

namespace zintra::reading {

class VlcPlayer;

struct SpeedStep {
  int command;
  float rate;
  int level;  // -3..3, 0 normal
};

// The step of a speed command, or nothing for another command.
std::optional<SpeedStep> SpeedStepFor(int command);

struct PlaybackSpeed {
  float rate = 1.0f;
  int level = 0;

  // Stores the command's rate and level and sets the rate on every player. False for a
  // command that is not a speed command.
  bool Apply(int command, const std::vector<VlcPlayer*>& players);
  // Update rule: items ID_RATE_FAST3..ID_RATE_SLOW3 carry a radio mark while the stored level is theirs;
  // the split button ID_MEDIA_RATE carries none.
  bool Checked(int command) const;
};

}  // namespace zintra::reading
