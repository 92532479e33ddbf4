#pragma once
// The games feature's entry: the game board.
#include "kernel/feature_host.h"
#include "kernel/services.h"

namespace zintra {

void RegisterGames(FeatureHost& host, const Services& services);

}  // namespace zintra
