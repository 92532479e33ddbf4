/*
 * Loads a character's stroke data and copies only its medians into MedianData, dropping the
 * outlines; nullopt passes straight through when the data cannot be loaded.
 */
#include "structure/stroke_medians.h"

#include "stroke_data.h"

namespace databuild::structure {

std::optional<MedianData> LoadStrokeMedians(const BuildContext& ctx, const std::string& character) {
  auto data = LoadStrokeData(ctx, character);
  if (!data) return std::nullopt;
  MedianData m;
  for (const auto& line : data->medians) {
    Polyline p;
    for (const auto& pt : line) p.push_back({pt.x(), pt.y()});
    m.medians.push_back(std::move(p));
  }
  return m;
}

}  // namespace databuild::structure
