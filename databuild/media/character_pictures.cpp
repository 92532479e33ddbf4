#include "media/character_pictures.h"

#include <algorithm>
#include <map>
#include <optional>

#include "media/blob_store_writer.h"
#include "media/parallel.h"
#include "media/picture_style.h"

namespace databuild::media {
namespace {

const QColor kTransparent(0, 0, 0, 0);

QImage DrawStrokes(const Glyph& glyph, const std::vector<QColor>& inkPerStroke) {
  const QSize size(kCharacterPictureSize, kCharacterPictureSize);
  QImage img = NewPicture(size, kTransparent);
  QPainter p(&img);
  PreparePainter(p);
  p.setTransform(GlyphTransform(QRectF(QPointF(0, 0), size)));
  for (std::size_t s = 0; s < glyph.strokes.size(); ++s) p.fillPath(glyph.strokes[s], inkPerStroke[s]);
  return img;
}

bool ValidGroup(const Glyph& glyph, const std::vector<int>& group) {
  if (group.empty()) return false;
  for (int s : group)
    if (s < 1 || s > static_cast<int>(glyph.strokes.size())) return false;
  return true;
}

struct CharacterPictures {
  std::vector<std::string> pictures;            // one per character store, empty when no glyph
  std::vector<std::pair<std::string, std::string>> highlights;  // key, picture
  std::string apart;
};

}  // namespace

const std::vector<CharacterStore>& CharacterStores() {
  static const std::vector<CharacterStore> stores = {
      {2, "HanZiWeakGrayPng.data", colours::kWeakGray, true},
      {100, "HZWeakBlackNoGridPng.data", colours::kWeakBlack, false},
      {101, "HZGreenNoGridPng.data", colours::kGreen, false},
      {102, "HZBlueNoGridPng.data", colours::kBlue, false},
      {200, "BookWeakBlackHanZiPng.data", colours::kBookWeakBlack, true},
      {201, "BookWeakGrayHanZiPng.data", colours::kBookWeakGray, true},
  };
  return stores;
}

QImage DrawCharacterPicture(const Glyph& glyph, const CharacterStore& store) {
  const QSize size(kCharacterPictureSize, kCharacterPictureSize);
  const QRectF cell(QPointF(0, 0), size);
  QImage img = NewPicture(size, store.grid ? QColor(Qt::white) : kTransparent);
  QPainter p(&img);
  PreparePainter(p);
  if (store.grid) DrawCharacterGrid(p, cell, colours::kGridLine, false);
  FillGlyph(p, glyph.whole, cell, store.ink);
  return img;
}

QImage DrawComponentHighlight(const Glyph& glyph, const std::vector<int>& group) {
  if (!ValidGroup(glyph, group)) return {};
  std::vector<QColor> ink(glyph.strokes.size(), colours::kWeakBlack);
  for (int s : group) ink[static_cast<std::size_t>(s - 1)] = colours::kGreen;
  return DrawStrokes(glyph, ink);
}

QImage DrawComponentsApart(const Glyph& glyph, const std::vector<std::vector<int>>& groups) {
  if (groups.size() < 2) return {};
  for (const auto& g : groups)
    if (!ValidGroup(glyph, g)) return {};
  const QPointF centre = glyph.whole.boundingRect().center();
  QPainterPath moved;
  moved.setFillRule(Qt::WindingFill);
  for (const auto& g : groups) {
    QPainterPath part;
    part.setFillRule(Qt::WindingFill);
    for (int s : g) part.addPath(glyph.strokes[static_cast<std::size_t>(s - 1)]);
    QPointF away = part.boundingRect().center() - centre;
    const double len = std::hypot(away.x(), away.y());
    away = len < 1 ? QPointF(0, 0) : away * (140.0 / len);
    moved.addPath(part.translated(away));
  }
  // Shrunk back into the box so that nothing is cut off.
  const QRectF box = moved.boundingRect();
  const double scale = std::min(1.0, 960.0 / std::max(box.width(), box.height()));
  QTransform t;
  t.translate(512, 512);
  t.scale(scale, scale);
  t.translate(-box.center().x(), -box.center().y());
  Glyph apart;
  apart.whole = t.map(moved);
  return DrawCharacterPicture(apart, {12, "", colours::kWeakBlack, false});
}

Stage CharacterPictureStage() {
  Stage stage;
  stage.name = "character-pictures";
  for (const auto& s : CharacterStores()) stage.outputs.push_back(std::string("Common/") + s.file);
  stage.outputs.push_back("Common/HZOnePartFormGreenPng.data");
  stage.outputs.push_back("Common/HZEryPartFormPng.data");
  stage.inputs = [](const BuildContext& ctx) {
    return std::vector<std::string>{CharacterInfoPath(ctx), FormPath(ctx), PunctuationPath(ctx),
                                    ctx.NpmPackage("hanzi-writer-data") + "/package.json", kKaiFontFile};
  };
  stage.run = [](const BuildContext& ctx) {
    const auto info = ReadCharacterInfo(ctx);
    const auto forms = ReadForms(ctx);
    auto chars = CharactersAndComponents(info, forms);
    // A text's punctuation sits in the exercises' and sheets' cells beside its characters, in
    // the font's own place within the box (a comma low on the left).
    for (auto& mark : ReadPunctuation(ctx))
      if (std::find(chars.begin(), chars.end(), mark) == chars.end()) chars.push_back(std::move(mark));
    std::map<std::string, const FormRecord*> formOf;
    for (const auto& f : forms) formOf.emplace(f.character, &f);

    GlyphSource source(ctx);
    std::vector<std::optional<Glyph>> glyphs;
    glyphs.reserve(chars.size());
    std::size_t fromStrokes = 0;
    for (const auto& c : chars) {
      glyphs.push_back(source.Load(c));
      if (glyphs.back() && glyphs.back()->hasStrokes()) ++fromStrokes;
    }

    std::vector<std::unique_ptr<BlobStoreWriter>> writers;
    for (const auto& s : CharacterStores()) writers.push_back(std::make_unique<BlobStoreWriter>(ctx.commonDir + s.file));
    BlobStoreWriter highlightWriter(ctx.commonDir + "HZOnePartFormGreenPng.data");
    BlobStoreWriter apartWriter(ctx.commonDir + "HZEryPartFormPng.data");
    std::vector<std::string> noGlyph, formWithoutStrokes;

    ParallelInOrder<CharacterPictures>(
        ctx.threads, chars.size(),
        [&](std::size_t i) {
          CharacterPictures out;
          if (!glyphs[i]) return out;
          const Glyph& g = *glyphs[i];
          for (const auto& s : CharacterStores()) out.pictures.push_back(EncodePng(DrawCharacterPicture(g, s)));
          const auto it = formOf.find(chars[i]);
          if (it == formOf.end() || !g.hasStrokes()) return out;
          const FormRecord& f = *it->second;
          if (f.strokeGroups.size() != f.components.size()) return out;
          for (std::size_t k = 0; k < f.strokeGroups.size(); ++k) {
            const QImage img = DrawComponentHighlight(g, f.strokeGroups[k]);
            if (!img.isNull()) out.highlights.emplace_back(chars[i] + std::to_string(k + 1), EncodePng(img));
          }
          const QImage apart = DrawComponentsApart(g, f.strokeGroups);
          if (!apart.isNull()) out.apart = EncodePng(apart);
          return out;
        },
        [&](std::size_t i, CharacterPictures out) {
          if (out.pictures.empty()) {
            noGlyph.push_back(chars[i]);
            return;
          }
          for (std::size_t s = 0; s < writers.size(); ++s) writers[s]->Add(chars[i], std::move(out.pictures[s]));
          if (formOf.count(chars[i]) && out.highlights.empty()) formWithoutStrokes.push_back(chars[i]);
          for (auto& [key, png] : out.highlights) highlightWriter.Add(key, std::move(png));
          if (!out.apart.empty()) apartWriter.Add(chars[i], std::move(out.apart));
        });

    for (std::size_t s = 0; s < writers.size(); ++s) {
      const auto& store = CharacterStores()[s];
      const std::size_t n = writers[s]->Finish();
      ctx.report->Figure(store.file, "pictures (source " + std::to_string(store.source) + ")", std::to_string(n));
      ctx.report->Figure(store.file, "picture bytes", std::to_string(writers[s]->contentBytes()));
    }
    ctx.report->Figure("HZWeakBlackNoGridPng.data", "characters and components drawn from stroke outlines",
                       std::to_string(fromStrokes));
    ctx.report->Figure("HZWeakBlackNoGridPng.data", "drawn from the Kai font",
                       std::to_string(chars.size() - noGlyph.size() - fromStrokes));
    if (!noGlyph.empty()) {
      std::string list;
      for (std::size_t i = 0; i < noGlyph.size() && i < 40; ++i) list += noGlyph[i] + " ";
      ctx.report->LeftOut("HZWeakBlackNoGridPng.data", std::to_string(noGlyph.size()) +
                                                           " items with neither stroke data nor a Kai glyph: " + list);
    }
    highlightWriter.Finish();
    apartWriter.Finish();
    ctx.report->Figure("HZOnePartFormGreenPng.data", "pictures (source 11)", std::to_string(highlightWriter.rows()));
    ctx.report->Figure("HZOnePartFormGreenPng.data", "picture bytes", std::to_string(highlightWriter.contentBytes()));
    ctx.report->Figure("HZEryPartFormPng.data", "pictures (source 12)", std::to_string(apartWriter.rows()));
    ctx.report->Figure("HZEryPartFormPng.data", "picture bytes", std::to_string(apartWriter.contentBytes()));
    if (!formWithoutStrokes.empty())
      ctx.report->LeftOut("HZOnePartFormGreenPng.data",
                          std::to_string(formWithoutStrokes.size()) +
                              " forms without stroke data or with stroke groups that do not fit the strokes");
  };
  return stage;
}

}  // namespace databuild::media
