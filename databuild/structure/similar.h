#pragma once
// HanZiSimilarWords.data: for each character (and each component of one), characters of
// similar shape to serve as distractors.
#include <string>
#include <vector>

#include "build_context.h"

namespace databuild::structure {

Stage SimilarStage();

// Edit distance of two stroke sequences (one letter per stroke), stopping early above `limit`.
int StrokeEditDistance(const std::string& a, const std::string& b, int limit);

}  // namespace databuild::structure
