#pragma once
// The stroke medians of a character as the geometry module's polylines (y down, 1024 box).
#include <optional>
#include <string>

#include "build_context.h"
#include "structure/geometry.h"

namespace databuild::structure {

struct MedianData {
  std::vector<Polyline> medians;
  int StrokeCount() const { return static_cast<int>(medians.size()); }
};

// nullopt when the data set has no such character; throws BuildError when it is not installed.
std::optional<MedianData> LoadStrokeMedians(const BuildContext& ctx, const std::string& character);

}  // namespace databuild::structure
