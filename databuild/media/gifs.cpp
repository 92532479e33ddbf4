#include "media/gifs.h"

#include <QImage>
#include <QPainter>

#include "media/blob_store_writer.h"
#include "media/gif_writer.h"
#include "media/movies.h"
#include "media/parallel.h"
#include "media/picture_style.h"
#include "media/stroke_parts.h"
#include "media/media_inputs.h"

namespace databuild::media {
namespace {

constexpr int kStepsPerStroke = 5;  // two of the ten parts per frame
constexpr int kFrameCs = 6;
constexpr int kStrokePauseCs = 30;
constexpr int kEndPauseCs = 200;

// Every colour of the animation is a grey (paper, grid, the grey copy, the ink and their
// antialiased blends), so a palette of 256 greys holds every frame without loss, and any one
// channel is the index.
std::vector<std::uint8_t> Indexes(const QImage& frame) {
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(frame.width()) * frame.height());
  for (int y = 0; y < frame.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
    for (int x = 0; x < frame.width(); ++x) out.push_back(static_cast<std::uint8_t>(qGreen(line[x])));
  }
  return out;
}

}  // namespace

std::string DrawCharacterGif(const Glyph& glyph) {
  std::vector<QRgb> palette;
  for (int g = 0; g < 256; ++g) palette.push_back(qRgb(g, g, g));
  GifWriter gif(kGifSize, kGifSize, palette);
  const QRectF cell(0, 0, kGifSize, kGifSize);
  QImage canvas(kGifSize, kGifSize, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter p(&canvas);
  PreparePainter(p);
  DrawCharacterGrid(p, cell, QColor(190, 190, 190), false);
  FillGlyph(p, glyph.whole, cell, QColor(215, 215, 215));
  gif.AddFrame(Indexes(canvas), 50);
  p.setTransform(GlyphTransform(cell));
  for (std::size_t s = 0; s < glyph.strokes.size(); ++s) {
    const auto parts = CutStroke(glyph.strokes[s], glyph.medians[s], 2 * kStepsPerStroke);
    for (int k = 0; k < kStepsPerStroke; ++k) {
      QPainterPath step;
      step.setFillRule(Qt::WindingFill);
      step.addPath(parts[static_cast<std::size_t>(2 * k)]);
      step.addPath(parts[static_cast<std::size_t>(2 * k + 1)]);
      // Painted as one shape, so that the seams between parts leave no faint lines.
      p.fillPath(step, QColor(30, 30, 30));
      if (k + 1 == kStepsPerStroke) p.fillPath(glyph.strokes[s], QColor(30, 30, 30));
      gif.AddFrame(Indexes(canvas), k + 1 == kStepsPerStroke ? kStrokePauseCs : kFrameCs);
    }
  }
  gif.AddFrame(Indexes(canvas), kEndPauseCs);
  p.end();
  return gif.Finish();
}

Stage GifStage() {
  Stage stage;
  stage.name = "gifs";
  stage.outputs = {"Common/HanZiGif.data"};
  stage.inputs = StrokeGlyphInputs;
  stage.run = [](const BuildContext& ctx) {
    const StrokeGlyphs set = LoadStrokeGlyphs(ctx);
    BlobStoreWriter writer(ctx.commonDir + "HanZiGif.data");
    ParallelInOrder<std::string>(
        ctx.threads, set.characters.size(), [&](std::size_t i) { return DrawCharacterGif(set.glyphs[i]); },
        [&](std::size_t i, std::string gif) { writer.Add(set.characters[i], std::move(gif)); });
    writer.Finish();
    ctx.report->Figure("HanZiGif.data", "characters with an animation", std::to_string(writer.rows()));
    ctx.report->Figure("HanZiGif.data", "animation bytes", std::to_string(writer.contentBytes()));
  };
  return stage;
}

}  // namespace databuild::media
