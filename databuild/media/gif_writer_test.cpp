/*
 * Checks the GIF encoder by decoding its output with Qt's GIF reader and comparing every frame,
 * pixel by pixel, with the indexes written. It also checks that a two-colour palette still
 * decodes, and that the stroke animation has enough frames, a light first frame and a dark last
 * one.
 */
#include "media/gif_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>

#include <random>

#include "build_context.h"
#include "media/gifs.h"
#include "media/glyph_source.h"
#include "media/media_test_support.h"

namespace databuild::media {
namespace {

// Reads frames until the reader fails, converting each to 32-bit RGB so that pixel() gives the
// palette colour as an opaque QRgb.
std::vector<QImage> DecodeFrames(const std::string& gif) {
  QByteArray bytes = QByteArray::fromStdString(gif);
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "gif");
  std::vector<QImage> frames;
  for (QImage f; reader.read(&f);) frames.push_back(f.convertToFormat(QImage::Format_RGB32));
  return frames;
}

TEST(GifWriter, FramesDecodeToTheIndexesWritten) {
  testing::EnsureGuiApplication();
  constexpr int w = 150, h = 110;
  std::vector<QRgb> palette;
  // The red channel alone differs for all 256 indexes, so any wrong index shows as a wrong colour.
  for (int i = 0; i < 256; ++i) palette.push_back(qRgb(i, 255 - i, (i * 7) & 255));
  GifWriter gif(w, h, palette);
  std::mt19937 rng(7);
  std::vector<std::vector<std::uint8_t>> written;
  // Noise fills the code table several times over; the later frames change a small rectangle,
  // one does not change at all, so the difference rectangles and the empty frame are decoded too.
  std::vector<std::uint8_t> frame(w * h);
  for (auto& v : frame) v = static_cast<std::uint8_t>(rng() % 256);
  written.push_back(frame);
  for (int y = 30; y < 60; ++y)
    for (int x = 40; x < 90; ++x) frame[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint8_t>(rng() % 3);
  written.push_back(frame);
  // The third frame equals the second, so AddFrame writes its one-pixel frame; the fourth, all
  // index 9, differs from the third almost everywhere.
  written.push_back(frame);
  frame.assign(frame.size(), 9);
  written.push_back(frame);
  for (const auto& f : written) gif.AddFrame(f, 5);
  const auto frames = DecodeFrames(gif.Finish());
  ASSERT_EQ(frames.size(), written.size());
  for (std::size_t k = 0; k < frames.size(); ++k) {
    ASSERT_EQ(frames[k].size(), QSize(w, h));
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        wrong += frames[k].pixel(x, y) != (palette[written[k][static_cast<std::size_t>(y * w + x)]] | 0xff000000u);
    EXPECT_EQ(wrong, 0) << "frame " << k;
  }
}

TEST(GifWriter, SmallPalettesUseFewerBitsAndStillDecode) {
  testing::EnsureGuiApplication();
  GifWriter gif(4, 3, {qRgb(255, 0, 0), qRgb(0, 0, 255)});
  // Two colours give one palette bit, and GifLzw then runs with its smallest code size of 2; pixel
  // (1,0) holds index 1 and pixel (0,2), the ninth index, holds 0.
  gif.AddFrame({0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1}, 10);
  const auto frames = DecodeFrames(gif.Finish());
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].pixel(1, 0), qRgb(0, 0, 255));
  EXPECT_EQ(frames[0].pixel(0, 2), qRgb(255, 0, 0));
}

TEST(CharacterGif, HasAFrameForEveryStrokeAndEndsWithTheWholeCharacter) {
  testing::EnsureGuiApplication();
  BuildContext ctx;
  ctx.npmDir = ZINTRA_DEFAULT_NPM_DIR;
  GlyphSource source(ctx);
  const auto glyph = source.Load("好");
  ASSERT_TRUE(glyph && glyph->hasStrokes());
  const auto frames = DecodeFrames(DrawCharacterGif(*glyph));
  // DrawCharacterGif writes one grey frame, five per stroke and one closing pause, so strokes * 5
  // + 2 frames, well above this bound.
  EXPECT_GE(frames.size(), glyph->strokes.size() + 1);
  // The first frame shows the character in light grey only, the last one in dark ink.
  auto darkest = [](const QImage& img) {
    int v = 255;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) v = std::min(v, qGray(img.pixel(x, y)));
    return v;
  };
  EXPECT_GT(darkest(frames.front()), 150);
  EXPECT_LT(darkest(frames.back()), 60);
}

}  // namespace
}  // namespace databuild::media
