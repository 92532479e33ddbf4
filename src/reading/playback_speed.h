#pragma once
// The playback-speed commands of the main frame ("语音速度" and its seven items) and the
// stored rate and level they set on both players.
#include <optional>
#include <vector>

namespace zintra::reading {

class VlcPlayer;

inline constexpr int ID_MEDIA_RATE = 32814;
inline constexpr int ID_RATE_FAST3 = 32817;
inline constexpr int ID_RATE_FAST2 = 32818;
inline constexpr int ID_RATE_FAST1 = 32819;
inline constexpr int ID_MEDIA_NORMAL = 32820;
inline constexpr int ID_RATE_SLOW1 = 32821;
inline constexpr int ID_RATE_SLOW2 = 32822;
inline constexpr int ID_RATE_SLOW3 = 32823;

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
  // Update rule: items 32817..32823 carry a radio mark while the stored level is theirs;
  // the split button 32814 carries none.
  bool Checked(int command) const;
};

}  // namespace zintra::reading
