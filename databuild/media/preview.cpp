/*
 * Draws a PNG contact sheet from the built stores. Each requested character gets a row of tiles:
 * one per character-picture store, one per component form, the form and pinyin pictures, a stroke
 * movie coloured by part, the last GIF frame with its frame count, and a sound check. A second
 * line holds its stroke-order steps. Below all rows come the stroke-type palette and the fixed
 * pictures. Blobs are read by key with ReadBlob. An absent or undecodable blob is drawn as a red
 * "missing" tile, and the sheet is still written.
 */
#include "media/preview.h"

#include <QBuffer>
#include <QFont>
#include <QImageReader>
#include <QPainter>

#include <cstdio>
#include <optional>

#include "core/gbk_text.h"
#include "core/store.h"
#include "core/text_file.h"
#include "media/character_pictures.h"
#include "media/media_inputs.h"
#include "media/stroke_steps.h"
#include "media/stroke_types.h"
#include "render/stroke_movie.h"

namespace databuild::media {
namespace {

// kTile is the side of a standard tile in pixels; kGap is the space between tiles and between
// rows.
constexpr int kTile = 96;
constexpr int kGap = 8;

// An absent blob and bytes Qt cannot decode both give a null image, which DrawTile shows as
// missing.
QImage Decode(const std::optional<std::string>& bytes) {
  if (!bytes) return {};
  return QImage::fromData(QByteArray::fromStdString(*bytes));
}

// Transparent pictures are shown on a checkerboard, so that their transparency is seen.
void DrawTile(QPainter& p, const QRectF& box, const QImage& img, const QString& label) {
  // The 8-pixel squares alternate by the parity of (x + y) / 8; e.g. the square at x = 8, y = 0 is
  // the darker grey.
  for (int y = 0; y < box.height(); y += 8)
    for (int x = 0; x < box.width(); x += 8)
      p.fillRect(QRectF(box.left() + x, box.top() + y, 8, 8), ((x + y) / 8) % 2 ? QColor(235, 235, 235) : QColor(250, 250, 250));
  if (img.isNull()) {
    p.setPen(Qt::red);
    p.drawText(box, Qt::AlignCenter, "missing");
  } else {
    // Fits the picture inside the box, keeping its aspect ratio, then centres it. A 280 x 95
    // picture in a 200 x 96 tile becomes about 200 x 68.
    const QSizeF s = img.size().scaled(box.size().toSize(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s), img);
  }
  p.setPen(QColor(90, 90, 90));
  // The label goes in a 14-pixel strip just under the box, inside the 24 pixels each row leaves
  // below its tiles.
  p.drawText(QRectF(box.left(), box.bottom() + 1, box.width(), 14), Qt::AlignCenter, label);
}

QImage MoviePicture(const std::optional<std::string>& svg, int size) {
  if (!svg) return {};
  const auto movie = zintra::render::ReadStrokeMovie(*svg);
  if (!movie) return {};
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Movie coordinates span 1024 units; this maps them onto a size x size picture.
  p.scale(size / 1024.0, size / 1024.0);
  const QColor parts[2] = {QColor(200, 40, 40), QColor(40, 70, 200)};
  for (const auto& e : movie->elements) {
    // Grid and whole-character elements keep their own fill. Every other id is read as a stroke
    // number followed by one part digit.
    if (e.id == zintra::render::kGridId || e.id == zintra::render::kWholeCharacterId) {
      p.fillPath(e.path, e.fill);
      continue;
    }
    // The colour index is part plus stroke, so adjacent parts alternate colour, and so do the
    // first parts of consecutive strokes. E.g. id "31" is stroke 3, part 1: index 0, red.
    const int part = e.id.back() - '0';
    const int stroke = std::atoi(e.id.substr(0, e.id.size() - 1).c_str());
    p.fillPath(e.path, parts[(part + stroke) % 2]);
  }
  return img;
}

// Decodes every frame to count them and keeps only the last; frames stays 0 when there is no blob.
QImage LastGifFrame(const std::optional<std::string>& gif, int& frames) {
  frames = 0;
  if (!gif) return {};
  QByteArray bytes = QByteArray::fromStdString(*gif);
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "gif");
  QImage last;
  // When decoding stops early, the count and the picture are those of the last frame that was
  // read.
  for (QImage f; reader.read(&f);) last = f, ++frames;
  return last;
}

}  // namespace

bool WritePreview(const BuildContext& ctx, const std::string& characters, const std::string& outPng) {
  // Each character of the input string gives one row.
  const auto chars = zintra::gbk::Characters(characters);
  std::map<std::string, std::vector<std::string>> readings;
  // Both tables are optional. Without the info file every reading is empty; without the form file
  // each character gets one component tile.
  if (zintra::FileExists(CharacterInfoPath(ctx)))
    for (const auto& r : ReadCharacterInfo(ctx)) readings[r.character] = r.readings;
  std::map<std::string, FormRecord> forms;
  if (zintra::FileExists(FormPath(ctx)))
    for (const auto& f : ReadForms(ctx)) forms[f.character] = f;

  // A row is one tile with its 24-pixel label strip, then a 64-pixel step with its own 24-pixel
  // strip.
  const int rowHeight = kTile + 24 + 64 + 24;
  const int width = 1700;
  // The height covers every row, the two lines of shipped pictures below them, and a margin.
  const int height = static_cast<int>(chars.size()) * (rowHeight + kGap) + 2 * (kTile + 24) + 40;
  QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(207, 207, 207));
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QFont labelFont("Noto Sans CJK SC");
  labelFont.setPixelSize(11);
  p.setFont(labelFont);
  const std::string common = ctx.commonDir;

  int y = kGap;
  for (const auto& c : chars) {
    int x = kGap;
    auto tile = [&](const QImage& img, const QString& label, int w = kTile) {
      DrawTile(p, QRectF(x, y, w, kTile), img, label);
      x += w + kGap;
    };
    QFont big("LXGW WenKai");
    big.setPixelSize(60);
    p.setFont(big);
    p.setPen(Qt::black);
    p.drawText(QRectF(x, y, 70, kTile), Qt::AlignCenter, QString::fromStdString(c));
    p.setFont(labelFont);
    x += 70 + kGap;
    for (const auto& s : CharacterStores())
      tile(Decode(ReadBlob(common + s.file, c)), QString::number(s.source));
    const auto form = forms.find(c);
    const std::size_t components = form == forms.end() ? 0 : form->second.components.size();
    // At least one component tile is drawn, so a character without a form still shows a missing
    // tile at key character + "1".
    for (std::size_t k = 1; k <= std::max<std::size_t>(components, 1); ++k)
      tile(Decode(ReadBlob(common + "HZOnePartFormGreenPng.data", c + std::to_string(k))), "11: " + QString::number(k));
    tile(Decode(ReadBlob(common + "HZEryPartFormPng.data", c)), "12");
    // Only the first reading keys the pinyin pictures and the sound check.
    const std::string reading = readings.count(c) && !readings[c].empty() ? readings[c].front() : "";
    tile(Decode(ReadBlob(common + "PinYinPng.data", reading)), "1: " + QString::fromStdString(reading), 200);
    tile(Decode(ReadBlob(common + "PinYinBlackShowPng.data", reading)), "6", 200);
    tile(MoviePicture(ReadBlob(common + "SWF.data", c), kTile), "1000 parts");
    int frames = 0;
    const QImage gif = LastGifFrame(ReadBlob(common + "HanZiGif.data", c), frames);
    tile(gif, "gif, " + QString::number(frames) + " frames");
    // The sound key is the character followed by its reading in parentheses, the same shape
    // SoundKey builds.
    const bool sound = ReadBlob(common + "HanZiMP3.data", c + "(" + reading + ")", 5).has_value();
    p.setPen(sound ? QColor(0, 110, 0) : Qt::red);
    p.drawText(QRectF(x, y, 120, kTile), Qt::AlignVCenter, sound ? "sound ok" : "no sound");
    // Second line: the stroke-order steps.
    x = kGap + 70 + kGap;
    const int stepsY = y + kTile + 24;
    // Steps are read from 1 until the first missing one, at most 40.
    for (int k = 1; k <= 40; ++k) {
      const QImage step = Decode(ReadBlob(common + "HanZiBiHuaPng.data", StepKey(c, k)));
      if (step.isNull()) break;
      p.drawImage(QRectF(x, stepsY, 64, 64), step);
      p.setPen(QColor(90, 90, 90));
      p.drawText(QRectF(x, stepsY + 64, 64, 14), Qt::AlignCenter, QString::number(k));
      x += 64 + 4;
    }
    y += rowHeight + kGap;
  }
  // The shipped pictures: the stroke palette, then the fixed cells and marks.
  int x = kGap;
  // Palette pictures are numbered from 1 up to the number of stroke-type names, and each is
  // labelled with its name.
  for (int n = 1; n <= static_cast<int>(StrokeTypeNames().size()); ++n) {
    const QImage img(QString::fromStdString(ctx.resourceDir + "png/bihua/" + std::to_string(n) + ".png"));
    DrawTile(p, QRectF(x, y, 52, 52), img, QString::fromStdString(StrokeTypeNames()[static_cast<std::size_t>(n - 1)]));
    x += 52 + 6;
  }
  y += 52 + 24;
  x = kGap;
  for (const char* name : {"blank.png", "GrayBlank.png", "HanZiGrid.png", "PinYinGrid.png", "GrayBlankMiZiGe.png",
                           "HZQuestion.png", "CrossGreen.png", "TickGreen.png", "SoftPYGreenQst.png"}) {
    const QImage img(QString::fromStdString(common + "png/" + name));
    // Wider-than-tall pictures, such as the pinyin grid, get a 180-pixel tile.
    const int w = img.width() > img.height() ? 180 : kTile;
    DrawTile(p, QRectF(x, y, w, kTile), img, name);
    x += w + kGap;
  }
  for (const char* name : {"black/1.png", "green/2.png", "red/3.png"}) {
    DrawTile(p, QRectF(x, y, 60, 60), QImage(QString::fromStdString(ctx.resourceDir + "Test/" + name)), name);
    x += 60 + kGap;
  }
  // Painting is ended before the sheet is saved, so everything drawn is in the image.
  p.end();
  if (!sheet.save(QString::fromStdString(outPng), "PNG")) {
    std::fprintf(stderr, "databuild: cannot write %s\n", outPng.c_str());
    return false;
  }
  return true;
}

}  // namespace databuild::media
