#pragma once
// The exercises feature's entry: the character exercises and the sentence exercise.
#include "kernel/feature_host.h"
#include "kernel/services.h"

namespace zintra {

void RegisterExercises(FeatureHost& host, const Services& services);

}  // namespace zintra
