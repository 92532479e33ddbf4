#pragma once
// The program's voice in the main frame: created in start-up step two, its Chinese voice
// chosen later in the same step, the voice-prompt switch "关闭" and the voice's share of the
// status-bar volume slider.
#include "kernel/feature_host.h"
#include "kernel/services.h"
#include "voice/sr_engine.h"

namespace zintra::voice {

void RegisterSpeech(FeatureHost& host, const Services& services, CSREngine& engine);

}  // namespace zintra::voice
