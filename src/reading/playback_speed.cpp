#include "reading/playback_speed.h"

#include <array>

#include "reading/vlc_player.h"

namespace zintra::reading {
namespace {
constexpr std::array<SpeedStep, 8> kSteps = {{
    {ID_MEDIA_RATE, 1.0f, 0},
    {ID_MEDIA_NORMAL, 1.0f, 0},
    {ID_RATE_SLOW1, 0.85f, -1},
    {ID_RATE_SLOW2, 0.70f, -2},
    {ID_RATE_SLOW3, 0.55f, -3},
    {ID_RATE_FAST1, 1.2f, 1},
    {ID_RATE_FAST2, 1.4f, 2},
    {ID_RATE_FAST3, 1.6f, 3},
}};
}  // namespace

std::optional<SpeedStep> SpeedStepFor(int command) {
  for (const auto& s : kSteps)
    if (s.command == command) return s;
  return std::nullopt;
}

bool PlaybackSpeed::Apply(int command, const std::vector<VlcPlayer*>& players) {
  const auto step = SpeedStepFor(command);
  if (!step) return false;
  rate = step->rate;
  level = step->level;
  for (auto* p : players)
    if (p) p->SetRate(rate);
  return true;
}

bool PlaybackSpeed::Checked(int command) const {
  if (command == ID_MEDIA_RATE) return false;
  const auto step = SpeedStepFor(command);
  return step && step->level == level;
}

}  // namespace zintra::reading
