#pragma once
// The stroke movie: an SVG document in a 1024 x 1024 box, y downwards, made only of filled
// paths, each with an id. Element "SSP" (stroke SS from 01, part P from 0 to 9) is one tenth of
// a stroke cut across its centre line in writing order; "1001" is the whole character and
// "1003" the writing grid. The builder writes movies with this module and the stroke-movie
// player reads them with it, so both always agree on the format.
#include <QColor>
#include <QPainterPath>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zintra::render {

inline constexpr int kMovieBox = 1024;
inline constexpr int kPartsPerStroke = 10;
inline constexpr const char* kWholeCharacterId = "1001";
inline constexpr const char* kGridId = "1003";

// "SSP": the stroke (1-based) in two digits, then the part without padding. The player builds
// the same text from a colour request ("%02d" then "%d"), so part 10 of stroke 7 is "0710",
// which names no element.
std::string PartElementId(int stroke, int part);

struct MovieElement {
  std::string id;
  QPainterPath path;  // filled with the non-zero rule
  QColor fill;
};

struct StrokeMovie {
  // In painting order: the grid first, then the whole character, then the parts.
  std::vector<MovieElement> elements;

  const MovieElement* Find(std::string_view id) const;
  MovieElement* Find(std::string_view id);
  // The highest stroke number that has at least one part.
  int StrokeCount() const;
};

std::string WriteStrokeMovie(const StrokeMovie& movie);
// nullopt for a document that is not such a movie (not SVG, another view box, a path without
// an id or with unreadable data). Elements other than paths are skipped.
std::optional<StrokeMovie> ReadStrokeMovie(std::string_view svg);

}  // namespace zintra::render
