#pragma once
// The learning feature's entry: the character cards, word management and the stroke-order
// demonstration.
#include "kernel/feature_host.h"
#include "kernel/services.h"

namespace zintra {

class CShowHanZiStrokeDlg;

// `demonstration` is the one demonstration window, which the exercises use as well.
void RegisterLearning(FeatureHost& host, const Services& services, CShowHanZiStrokeDlg& demonstration);

}  // namespace zintra
