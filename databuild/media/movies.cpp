/*
 * Builds SWF.data, one serialized stroke movie per character that has stroke data, keyed by the
 * character. LoadStrokeGlyphs gathers the characters and components from the character info and
 * forms, adds the SwfHanZi.data list, and keeps only those whose glyph has strokes. MovieStage
 * renders those glyphs on worker threads and hands each movie, in list order, to a single
 * BlobStoreWriter, which is finished before its counts go to the report.
 */
#include <set>

#include "core/text_file.h"
#include "media/movies.h"

#include "media/blob_store_writer.h"
#include "media/media_inputs.h"
#include "media/parallel.h"
#include "media/stroke_parts.h"

namespace databuild::media {

using zintra::render::kPartsPerStroke;

QPainterPath MovieGrid() {
  QPainterPath grid;
  // Winding fill keeps overlapping rectangles solid: the horizontal and vertical dashes that span
  // 512 cross at the centre, and odd-even filling would punch a hole there.
  grid.setFillRule(Qt::WindingFill);
  constexpr double kFrame = 8, kLine = 4, kDash = 24, kGap = 16;
  grid.addRect(0, 0, 1024, kFrame);
  grid.addRect(0, 1024 - kFrame, 1024, kFrame);
  grid.addRect(0, kFrame, kFrame, 1024 - 2 * kFrame);
  grid.addRect(1024 - kFrame, kFrame, kFrame, 1024 - 2 * kFrame);
  // Dashes start at 16 and repeat every 40 units; a dash must end by 1016, so the starts run 16,
  // 56, …, 976, giving 25 dashes per centre line.
  for (double at = kFrame + kGap / 2; at + kDash <= 1024 - kFrame; at += kDash + kGap) {
    grid.addRect(at, 512 - kLine / 2, kDash, kLine);
    grid.addRect(512 - kLine / 2, at, kLine, kDash);
  }
  return grid;
}

zintra::render::StrokeMovie BuildStrokeMovie(const Glyph& glyph) {
  zintra::render::StrokeMovie movie;
  movie.elements.push_back({zintra::render::kGridId, MovieGrid(), QColor(207, 207, 207)});
  movie.elements.push_back({zintra::render::kWholeCharacterId, glyph.whole, QColor(204, 204, 204)});
  for (std::size_t s = 0; s < glyph.strokes.size(); ++s) {
    // The result is indexed up to kPartsPerStroke below, so CutStroke must return at least that
    // many paths.
    const auto parts = CutStroke(glyph.strokes[s], glyph.medians[s], kPartsPerStroke);
    // Part element ids number strokes from 1, so stroke index s becomes s + 1.
    for (int p = 0; p < kPartsPerStroke; ++p)
      movie.elements.push_back(
          {zintra::render::PartElementId(static_cast<int>(s) + 1, p), parts[static_cast<std::size_t>(p)], QColor(0, 0, 0)});
  }
  return movie;
}

std::vector<std::string> StrokeGlyphInputs(const BuildContext& ctx) {
  return {CharacterInfoPath(ctx), FormPath(ctx), ctx.commonDir + "SwfHanZi.data",
          ctx.NpmPackage("hanzi-writer-data") + "/package.json"};
}

StrokeGlyphs LoadStrokeGlyphs(const BuildContext& ctx) {
  auto chars = CharactersAndComponents(ReadCharacterInfo(ctx), ReadForms(ctx));
  // Every character the program may ask a movie for (SwfHanZi.data) gets one, components
  // that no record names included.
  if (auto listed = zintra::ReadTrimmedLines(ctx.commonDir + "SwfHanZi.data")) {
    // The set skips names already collected, and listed names are appended after the records' own,
    // which keeps their first-seen order.
    std::set<std::string> seen(chars.begin(), chars.end());
    for (auto& c : *listed)
      if (!c.empty() && seen.insert(c).second) chars.push_back(std::move(c));
  }
  GlyphSource source(ctx);
  StrokeGlyphs out;
  for (const auto& c : chars) {
    auto g = source.Load(c);
    // Characters without a glyph or without strokes are dropped, and both vectors are pushed
    // together so they stay parallel by index.
    if (!g || !g->hasStrokes()) continue;
    out.characters.push_back(c);
    out.glyphs.push_back(std::move(*g));
  }
  return out;
}

Stage MovieStage() {
  Stage stage;
  stage.name = "movies";
  stage.outputs = {"Common/SWF.data"};
  stage.inputs = [](const BuildContext& ctx) {
    return StrokeGlyphInputs(ctx);
  };
  stage.run = [](const BuildContext& ctx) {
    const StrokeGlyphs set = LoadStrokeGlyphs(ctx);
    BlobStoreWriter writer(ctx.commonDir + "SWF.data");
    // Movies are made on worker threads, while the writer is only called on this thread in index
    // order, so its rows follow the characters' order.
    ParallelInOrder<std::string>(
        ctx.threads, set.characters.size(),
        [&](std::size_t i) { return zintra::render::WriteStrokeMovie(BuildStrokeMovie(set.glyphs[i])); },
        [&](std::size_t i, std::string svg) { writer.Add(set.characters[i], std::move(svg)); });
    // Must run before rows() and contentBytes() are read for the report.
    writer.Finish();
    ctx.report->Figure("SWF.data", "characters with a movie (source 1000)", std::to_string(writer.rows()));
    ctx.report->Figure("SWF.data", "movie bytes", std::to_string(writer.contentBytes()));
  };
  return stage;
}

}  // namespace databuild::media
