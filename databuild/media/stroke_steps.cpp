/*
 * Builds the stroke-order step pictures. For step k, DrawStrokeStep shows strokes 1 to k on a
 * character grid, with stroke k in the new-stroke colour and the earlier strokes in weak black.
 * The stage loads the glyph set and renders each character's steps on worker threads. It stores
 * each picture under the character plus the step in four digits, then reports counts once the
 * writer is finished.
 */
#include "media/stroke_steps.h"

#include <cstdio>

#include "media/blob_store_writer.h"
#include "media/media_inputs.h"
#include "media/movies.h"
#include "media/parallel.h"
#include "media/picture_style.h"

namespace databuild::media {

// "%04d" pads to at least four digits: step 3 of 好 gives "好0003". The 16-byte buffer holds any
// int.
std::string StepKey(const std::string& character, int step) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", step);
  return character + digits;
}

QImage DrawStrokeStep(const Glyph& glyph, int step) {
  const QSize size(kStepPictureSize, kStepPictureSize);
  const QRectF cell(QPointF(0, 0), size);
  QImage img = NewPicture(size, Qt::white);
  QPainter p(&img);
  PreparePainter(p);
  DrawCharacterGrid(p, cell, colours::kGridLine, false);
  // The grid above is drawn in picture pixels; only the glyph paths go through the glyph
  // transform.
  p.setTransform(GlyphTransform(cell));
  // Stops at step or the stroke count, whichever comes first. A step of 0 draws only the grid. A
  // step past the count draws every stroke in weak black, since no s + 1 equals step.
  for (int s = 0; s < step && s < static_cast<int>(glyph.strokes.size()); ++s)
    p.fillPath(glyph.strokes[static_cast<std::size_t>(s)], s + 1 == step ? colours::kNewStroke : colours::kWeakBlack);
  return img;
}

Stage StrokeStepStage() {
  Stage stage;
  stage.name = "stroke-steps";
  stage.outputs = {"Common/HanZiBiHuaPng.data"};
  stage.inputs = StrokeGlyphInputs;
  stage.run = [](const BuildContext& ctx) {
    const StrokeGlyphs set = LoadStrokeGlyphs(ctx);
    BlobStoreWriter writer(ctx.commonDir + "HanZiBiHuaPng.data");
    ParallelInOrder<std::vector<std::string>>(
        ctx.threads, set.characters.size(),
        [&](std::size_t i) {
          std::vector<std::string> steps;
          for (std::size_t k = 1; k <= set.glyphs[i].strokes.size(); ++k)
            steps.push_back(EncodePng(DrawStrokeStep(set.glyphs[i], static_cast<int>(k))));
          return steps;
        },
        [&](std::size_t i, std::vector<std::string> steps) {
          // k counts from 0 but steps from 1, so the first picture gets the key suffix 0001, the
          // same step DrawStrokeStep drew for it.
          for (std::size_t k = 0; k < steps.size(); ++k)
            writer.Add(StepKey(set.characters[i], static_cast<int>(k) + 1), std::move(steps[k]));
        });
    // The figures below read rows() and contentBytes() after Finish.
    writer.Finish();
    ctx.report->Figure("HanZiBiHuaPng.data", "characters with stroke-order steps", std::to_string(set.characters.size()));
    ctx.report->Figure("HanZiBiHuaPng.data", "pictures", std::to_string(writer.rows()));
    ctx.report->Figure("HanZiBiHuaPng.data", "picture bytes", std::to_string(writer.contentBytes()));
  };
  return stage;
}

}  // namespace databuild::media
