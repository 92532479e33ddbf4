#pragma once
// The voice feature's entry: the program's voice and the dictation pane with its commands.
#include "kernel/feature_host.h"
#include "kernel/services.h"

namespace zintra {
namespace voice {
class CSREngine;
}

// `engine` is the one speech engine, which the services speak through as well.
void RegisterVoice(FeatureHost& host, const Services& services, voice::CSREngine& engine);

}  // namespace zintra
