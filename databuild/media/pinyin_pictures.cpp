/*
 * Renders every pinyin syllable found in the character readings and phrase readings as two PNG
 * pictures, stored under the syllable text. One picture is on white with the four pinyin writing
 * lines, and the other is on a transparent background; they go to PinYinPng.data and
 * PinYinBlackShowPng.data. The syllables are deduplicated and sorted, then shaped into outline
 * paths on the calling thread by one PinyinShaper. The pictures are then painted and encoded in
 * parallel and written to both stores in sorted order.
 */
#include "media/pinyin_pictures.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <sstream>

#include "media/blob_store_writer.h"
#include "media/media_inputs.h"
#include "media/parallel.h"
#include "media/picture_style.h"
#include "media/pinyin_tones.h"

namespace databuild::media {

std::set<std::string> ReadingSyllables(const BuildContext& ctx) {
  std::set<std::string> out;
  // Readings are split on whitespace, and only tokens for which SyllableWithToneDigit returns
  // something are kept; the set removes duplicates across both sources and sorts them.
  auto addAll = [&](const std::string& reading) {
    std::istringstream in(reading);
    std::string s;
    while (in >> s)
      if (!SyllableWithToneDigit(s).empty()) out.insert(s);
  };
  for (const auto& r : ReadCharacterInfo(ctx))
    for (const auto& reading : r.readings) addAll(reading);
  for (const auto& [phrase, reading] : ReadPhraseReadings(ctx)) addAll(reading);
  return out;
}

PinyinShaper::PinyinShaper() {
  // A negative id means the font file failed to load; that case and an empty family list both end
  // in BuildError.
  const int id = QFontDatabase::addApplicationFont(kPinyinFontFile);
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty())
    throw BuildError{std::string("the pinyin font ") + kPinyinFontFile + " is not installed (package fonts-noto-cjk)"};
  // A font file can hold several families, so the named one is preferred when present.
  family_ = families.contains("Noto Sans CJK SC") ? QString("Noto Sans CJK SC") : families.front();
}

QPainterPath PinyinShaper::Shape(const std::string& syllable) const {
  const QRectF area(QPointF(0, 0), kPinyinPictureSize);
  const PinyinLines lines = PinyinLineLayout(area);
  QFont font(family_);
  // Measured at 100 px, then rescaled so the x-height equals the middle band, 95 × 0.27 = 25.65
  // px; with, say, a 54 px x-height, the size becomes 47.5, rounded to 48.
  font.setPixelSize(100);
  font.setHintingPreference(QFont::PreferNoHinting);
  // Small letters fill the middle band exactly.
  const double size = 100 * (lines.baseline - lines.xHeightTop) / QFontMetricsF(font).xHeight();
  // Clamped to at least 1 px.
  font.setPixelSize(std::max(1, static_cast<int>(size + 0.5)));
  QPainterPath path;
  // addText puts the text baseline at y = 0, so the later move to lines.baseline sets it on the
  // third line.
  path.addText(0, 0, font, QString::fromStdString(syllable));
  const double advance = QFontMetricsF(font).horizontalAdvance(QString::fromStdString(syllable));
  // Leaves 8 px at each side: 280 − 16 = 264.
  const double room = area.width() - 16;
  QTransform t;
  t.translate(area.center().x(), lines.baseline);
  // Transforms apply to points in reverse order of these calls: the text is centred on x = 0, then
  // narrowed, then moved. An advance of 300 becomes 264 × 300 / 300 wide, a factor of 0.88.
  if (advance > room) t.scale(room / advance, 1);  // only the longest syllables, and only a little
  t.translate(-advance / 2, 0);
  return t.map(path);
}

QImage DrawPinyinPicture(const QPainterPath& shape, bool lines) {
  // The lined picture is on opaque white, and the plain one on alpha 0.
  QImage img = NewPicture(kPinyinPictureSize, lines ? QColor(Qt::white) : QColor(0, 0, 0, 0));
  QPainter p(&img);
  PreparePainter(p);
  if (lines) DrawPinyinLines(p, QRectF(QPointF(0, 0), kPinyinPictureSize), colours::kGridLine);
  p.fillPath(shape, colours::kPinyinInk);
  return img;
}

Stage PinyinPictureStage() {
  Stage stage;
  stage.name = "pinyin-pictures";
  stage.outputs = {"Common/PinYinPng.data", "Common/PinYinBlackShowPng.data"};
  stage.inputs = [](const BuildContext& ctx) {
    return std::vector<std::string>{CharacterInfoPath(ctx), PhraseStorePath(ctx), kPinyinFontFile};
  };
  stage.run = [](const BuildContext& ctx) {
    const auto set = ReadingSyllables(ctx);
    const std::vector<std::string> syllables(set.begin(), set.end());
    const PinyinShaper shaper;
    std::vector<QPainterPath> shapes;  // shaped here: fonts stay on this thread
    for (const auto& s : syllables) shapes.push_back(shaper.Shape(s));
    BlobStoreWriter lined(ctx.commonDir + "PinYinPng.data");
    BlobStoreWriter plain(ctx.commonDir + "PinYinBlackShowPng.data");
    ParallelInOrder<std::pair<std::string, std::string>>(
        ctx.threads, syllables.size(),
        [&](std::size_t i) {
          // Both PNGs come from the same shaped path, so the two stores differ only in their
          // background and lines.
          return std::make_pair(EncodePng(DrawPinyinPicture(shapes[i], true)), EncodePng(DrawPinyinPicture(shapes[i], false)));
        },
        [&](std::size_t i, std::pair<std::string, std::string> pngs) {
          // Each syllable gets a row in both stores, added in the same sorted order.
          lined.Add(syllables[i], std::move(pngs.first));
          plain.Add(syllables[i], std::move(pngs.second));
        });
    // Both writers are finished before their row and byte counts are read.
    lined.Finish();
    plain.Finish();
    ctx.report->Figure("PinYinPng.data", "pictures (source 1)", std::to_string(lined.rows()));
    ctx.report->Figure("PinYinPng.data", "picture bytes", std::to_string(lined.contentBytes()));
    ctx.report->Figure("PinYinBlackShowPng.data", "pictures (source 6)", std::to_string(plain.rows()));
    ctx.report->Figure("PinYinBlackShowPng.data", "picture bytes", std::to_string(plain.contentBytes()));
  };
  return stage;
}

}  // namespace databuild::media
