#pragma once
// Stroke outlines and medians of a character from the hanzi-writer-data set, in the program's
// own frame: a 1024 x 1024 box, y downwards. The set stores y upwards with the baseline at 900;
// every consumer gets the converted form so that nobody flips it twice.
#include <QPainterPath>
#include <QPointF>

#include <optional>
#include <string>
#include <vector>

#include "build_context.h"

namespace databuild {

struct StrokeData {
  std::vector<QPainterPath> outlines;             // one closed outline per stroke, in writing order
  std::vector<std::vector<QPointF>> medians;      // the centre line of each stroke, pen down first
  std::vector<int> radicalStrokes;                // 0-based strokes that form the radical, when given
  std::size_t strokeCount() const { return outlines.size(); }
};

// Parses the absolute SVG path commands the set uses (M L Q C Z) into a y-down path.
QPainterPath ParseStrokeOutline(const std::string& svgPath);

// Reads the character's JSON document; nullopt when the set has no such character.
std::optional<StrokeData> ParseStrokeJson(const std::string& json);
std::optional<StrokeData> LoadStrokeData(const BuildContext& ctx, const std::string& character);

// The file that holds a character's data (for the input stamps of a stage).
std::string StrokeDataFile(const BuildContext& ctx, const std::string& character);

// Every character the set holds (file names of the package, in code-point order).
std::vector<std::string> CharactersWithStrokeData(const BuildContext& ctx);

}  // namespace databuild
