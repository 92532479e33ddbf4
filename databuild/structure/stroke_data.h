#pragma once
// Stroke data of one character from the npm package hanzi-writer-data, in the coordinates the
// program draws in: a 1024 x 1024 box with y pointing DOWN (the package stores y up, offset by
// 900; this loader turns it over so nobody else has to).
//
//   auto data = LoadStrokeData(ctx, "好");   // nullopt when the package has no such character
//   data->outlines[k]  // stroke k+1 in writing order: an SVG path ("M x y Q ... Z"), absolute
//                      // commands only, to be filled (nonzero rule)
//   data->medians[k]   // the centre line of stroke k+1 from the pen's start to its end
//
// Throws BuildError when the package itself is not installed.
#include <optional>
#include <string>
#include <vector>

#include "build_context.h"
#include "structure/geometry.h"

namespace databuild {

struct StrokeData {
  std::vector<std::string> outlines;
  std::vector<structure::Polyline> medians;
  int StrokeCount() const { return static_cast<int>(medians.size()); }
};

std::optional<StrokeData> LoadStrokeData(const BuildContext& ctx, const std::string& character);

// The characters the package has stroke data for (one JSON file each), sorted by code point.
std::vector<std::string> StrokeDataCharacters(const BuildContext& ctx);
// The file that holds a character's data (for the input stamps of a stage).
std::string StrokeDataFile(const BuildContext& ctx, const std::string& character);

namespace structure {
// Parses one file's JSON; nullopt when it is not stroke data (strokes and medians disagree).
std::optional<StrokeData> ParseStrokeJson(const std::string& json);
// Turns an outline of the package's y-up box into the y-down box: y' = 900 - y.
std::string FlipOutline(const std::string& path);
}  // namespace structure

}  // namespace databuild
