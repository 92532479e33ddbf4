// The media of the builder's test profile, as the program will find them.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

#include <set>

#include "build_context.h"
#include "core/gbk_text.h"
#include "core/store.h"
#include "core/text_file.h"
#include "media/media_inputs.h"
#include "media/media_test_support.h"
#include "media/sounds.h"
#include "render/stroke_movie.h"
#include "stroke_data.h"

namespace databuild::media {
namespace {

// Each directory ends in "/", because the tests build file paths by plain concatenation, such as
// commonDir + "SWF.data".
BuildContext TestProfile() {
  BuildContext ctx;
  ctx.appDataDir = std::string(ZINTRA_TEST_DATA_DIR) + "/";
  ctx.commonDir = ctx.appDataDir + "Common/";
  ctx.resourceDir = ctx.appDataDir + "Resource/";
  ctx.npmDir = ZINTRA_DEFAULT_NPM_DIR;
  ctx.profile = Profile::Test;
  return ctx;
}

// Each character in the character info must have a blob in HZWeakBlackNoGridPng.data that decodes
// as a PNG.
TEST(TestProfileMedia, EveryCharacterHasAnOrdinaryPicture) {
  testing::EnsureGuiApplication();
  const BuildContext ctx = TestProfile();
  const auto info = ReadCharacterInfo(ctx);
  ASSERT_FALSE(info.empty());
  for (const auto& r : info) {
    const auto png = ReadBlob(ctx.commonDir + "HZWeakBlackNoGridPng.data", r.character);
    ASSERT_TRUE(png) << r.character;
    EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(*png), "PNG").isNull()) << r.character;
  }
}

// A text's marks stand in the same cells as its characters: a comma is drawn low in its box.
TEST(TestProfileMedia, TheCommonPunctuationMarksHavePicturesInTheCharacterStores) {
  testing::EnsureGuiApplication();
  const BuildContext ctx = TestProfile();
  const auto marks = ReadPunctuation(ctx);
  // Each of these 13 marks must be in the punctuation list and have a picture in all three
  // character stores.
  for (const std::string mark : {"，", "。", "、", "；", "：", "？", "！", "“", "”", "（", "）", "《", "》"}) {
    ASSERT_NE(std::find(marks.begin(), marks.end(), mark), marks.end()) << mark;
    for (const char* store : {"HZWeakBlackNoGridPng.data", "HanZiWeakGrayPng.data", "BookWeakBlackHanZiPng.data"})
      EXPECT_TRUE(ReadBlob(ctx.commonDir + store, mark)) << mark << " in " << store;
  }
  const auto comma = ReadBlob(ctx.commonDir + "HZWeakBlackNoGridPng.data", "，");
  ASSERT_TRUE(comma);
  const QImage img = QImage::fromData(QByteArray::fromStdString(*comma), "PNG");
  ASSERT_FALSE(img.isNull());
  // Ink is counted by alpha above 128, so this passes only if the picture's background is
  // transparent. Every inked pixel must lie strictly below the middle row: in a picture 100 high,
  // rows 51 to 99.
  int inked = 0, inkedBelow = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) > 128) {
        ++inked;
        if (y > img.height() / 2) ++inkedBelow;
      }
  EXPECT_GT(inked, 0);
  EXPECT_EQ(inkedBelow, inked);
}

TEST(TestProfileMedia, EveryCharacterWithAStrokeMovieHasOneWhosePartsCoverItsStrokes) {
  testing::EnsureGuiApplication();
  const BuildContext ctx = TestProfile();
  // The list of characters with a movie when it has been built; else every character the
  // stroke data set has.
  std::vector<std::string> chars;
  // Uses the non-empty lines of SwfHanZi.data when that file can be read.
  if (auto lines = zintra::ReadTrimmedLines(ctx.commonDir + "SwfHanZi.data")) {
    for (auto& l : *lines)
      if (!l.empty()) chars.push_back(l);
  } else {
    for (const auto& r : ReadCharacterInfo(ctx))
      if (LoadStrokeData(ctx, r.character)) chars.push_back(r.character);
  }
  ASSERT_FALSE(chars.empty());
  for (const auto& ch : chars) {
    // Each character needs a SWF.data blob that parses as a stroke movie. Its parts must cover the
    // strokes of that character's stroke data.
    const auto svg = ReadBlob(ctx.commonDir + "SWF.data", ch);
    ASSERT_TRUE(svg) << ch;
    const auto movie = zintra::render::ReadStrokeMovie(*svg);
    ASSERT_TRUE(movie) << ch;
    const auto data = LoadStrokeData(ctx, ch);
    ASSERT_TRUE(data) << ch;
    testing::ExpectPartsCoverStrokes(*movie, *data, ch);
  }
}

TEST(TestProfileMedia, SoundKeysFollowTheFormatAndThePayloadIsMp3) {
  const BuildContext ctx = TestProfile();
  const zintra::Store s = zintra::Store::Open(ctx.commonDir + "HanZiMP3.data", false);
  ASSERT_TRUE(s);
  int rows = 0;
  // A key is the word, "(", its syllables separated by spaces, then ")". For example, 好人(hao ren)
  // strips to "hao ren", which splits into two syllables for the two characters. Counts are in GBK
  // characters, not bytes. Column 2 must hold the same count.
  s.ForEach("SELECT strkeyword, strhanzi, ihanzilen, content FROM tablename", {}, [&](sqlite3_stmt* st) {
    const std::string key = zintra::ColumnText(st, 0), word = zintra::ColumnText(st, 1);
    ++rows;
    EXPECT_EQ(key.substr(0, word.size() + 1), word + "(") << key;
    EXPECT_EQ(key.back(), ')') << key;
    const auto syllables = zintra::gbk::Split(key.substr(word.size() + 1, key.size() - word.size() - 2), " ");
    EXPECT_EQ(syllables.size(), zintra::gbk::Characters(word).size()) << key;
    EXPECT_EQ(sqlite3_column_int(st, 2), static_cast<int>(zintra::gbk::Characters(word).size())) << key;
    // Each sound must last more than 0.2 seconds.
    EXPECT_GT(testing::Mp3Seconds(zintra::ColumnBlob(st, 3)), 0.2) << key;
    return true;
  });
  // Fails on an empty table, where the per-row checks would pass vacuously.
  EXPECT_GT(rows, 0);
}

}  // namespace
}  // namespace databuild::media
