#pragma once
// Plane geometry of strokes, free of any data source, for splitting a character's strokes among
// its components. Coordinates are those of the stroke data: a 1024 box, y down.
#include <string>
#include <vector>

namespace databuild::structure {

struct Point {
  double x = 0;
  double y = 0;
};
using Polyline = std::vector<Point>;  // a stroke's median, from the pen's start to its end

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  double CenterX() const { return (left + right) / 2; }
  double CenterY() const { return (top + bottom) / 2; }
};

Box BoundsOf(const std::vector<Polyline>& lines);
// The box of the middle 70 % of the ink along each axis (points evenly spaced along every
// stroke): where a component lies, without the tips of strokes that reach past it.
Box CoreOf(const std::vector<Polyline>& lines);
// `count` points evenly spaced along the line by arc length (count >= 2).
Polyline Resample(const Polyline& line, int count);

// How far a set of strokes is from a model set with as many strokes, stroke k against stroke k:
// each set is scaled to its own box (axes separately, so a component squeezed into half a
// character still matches its own full-size shape), then the mean distance of matching points
// is taken, in units of that box. 0 is identical; a wrong assignment typically gives 0.2 or more.
double ShapeDistance(const std::vector<Polyline>& strokes, const std::vector<Polyline>& model);

// How the components sit: side by side, stacked, one around the other, or anything else.
enum class Arrangement { LeftRight, TopBottom, Enclosure, Free };

struct ComponentShape {
  int strokeCount = 0;
  std::vector<Polyline> model;  // the component's own medians in writing order; empty if unknown
};

// Why a character was left out; each is a line of the build report.
inline constexpr const char* kCountsDiffer = "the components' stroke counts do not add up to the character's";
inline constexpr const char* kNoFit = "no stroke assignment fits both the layout and the components' shapes";
inline constexpr const char* kAmbiguous = "two different stroke assignments fit equally well";

struct Split {
  std::vector<std::vector<int>> groups;  // per component its 1-based stroke numbers, ascending
  std::string leftOut;                   // empty when split; otherwise one of the reasons above
  double distance = 0;                   // shape distance of the chosen assignment
};

// The stroke assignments worth trying, as the owning component of each stroke: the components
// written one after the other, and, for two components, one of them interrupted by the whole
// other (国: frame, inside, closing stroke; 这: inside first). Taking strokes by position
// instead was tried and gave wrong interleavings (衙, 綦) for hardly any gain.
std::vector<std::vector<int>> CandidateAssignments(const std::vector<int>& counts,
                                                   const std::vector<Polyline>& strokes);
// Whether the components' boxes (in component order) sit as the arrangement says.
bool LayoutHolds(Arrangement arrangement, const std::vector<Box>& boxes);

// Assigns every stroke to exactly one component so that each component gets as many strokes as
// it has, the layout holds and every component with a model looks like its model. Components
// without a model are placed by the layout when side by side or stacked; elsewhere a single one
// is accepted when every other component fits closely. Anything doubtful is left out rather
// than guessed.
Split SplitStrokes(Arrangement arrangement, const std::vector<Polyline>& strokes,
                   const std::vector<ComponentShape>& components);

}  // namespace databuild::structure
