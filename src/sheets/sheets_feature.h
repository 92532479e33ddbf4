#pragma once
// The sheets feature's entry: the copybook pane with its text commands.
#include "kernel/feature_host.h"
#include "kernel/services.h"

namespace zintra {

void RegisterSheets(FeatureHost& host, const Services& services);

}  // namespace zintra
