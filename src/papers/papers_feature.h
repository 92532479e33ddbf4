#pragma once
// The papers feature's entry: the test papers.
#include "kernel/feature_host.h"
#include "kernel/services.h"

namespace zintra {

void RegisterPapers(FeatureHost& host, const Services& services);

}  // namespace zintra
