#pragma once
// SVG path data for filled shapes. The writer rounds to whole units of the 1024 box and writes
// relative moves after the first point, which keeps a movie of a dozen strokes in tens of
// kilobytes; the reader accepts what any SVG tool writes for straight and curved fills.
#include <QPainterPath>

#include <optional>
#include <string>
#include <string_view>

namespace zintra::render {

// Every subpath is closed ("z"): the shapes are fills. Coordinates are rounded to whole units,
// and deltas are taken between rounded points so that rounding errors never accumulate: two
// shapes that share an edge in floating point share it exactly in the text.
std::string WriteSvgPathData(const QPainterPath& path);

// Commands M L H V C S Q T Z in both absolute and relative form. Arcs and malformed data give
// nullopt rather than a shape that silently lacks a piece.
std::optional<QPainterPath> ParseSvgPathData(std::string_view d);

}  // namespace zintra::render
