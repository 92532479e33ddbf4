#pragma once
// SWF.data (picture source 1000): the stroke movie of every character with stroke data.
#include "build_context.h"
#include "media/glyph_source.h"
#include "render/stroke_movie.h"

namespace databuild::media {

// The writing grid of the movies, element "1003": a frame and dashed centre lines as fills.
QPainterPath MovieGrid();
// Grid, whole character and ten parts per stroke. The glyph must come from stroke data.
zintra::render::StrokeMovie BuildStrokeMovie(const Glyph& glyph);

// The characters and components of the inputs that have stroke data, with their glyphs.
struct StrokeGlyphs {
  std::vector<std::string> characters;
  std::vector<Glyph> glyphs;
};
StrokeGlyphs LoadStrokeGlyphs(const BuildContext& ctx);
// The files whose content decides the glyph set (for the stages built on it).
std::vector<std::string> StrokeGlyphInputs(const BuildContext& ctx);

Stage MovieStage();

}  // namespace databuild::media
