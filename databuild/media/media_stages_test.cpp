// The media stages end to end on a small fixture of the files the earlier stages write.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <set>

#include "build_context.h"
#include "core/gbk_text.h"
#include "core/store.h"
#include "core/text_file.h"
#include "media/media_test_support.h"
#include "media/sounds.h"
#include "render/stroke_movie.h"
#include "stages.h"
#include "stroke_data.h"

namespace databuild::media {
namespace {

using testing::ExpectPartsCoverStrokes;

// A character the Kai font has and the stroke data set lacks: drawn from the font.
constexpr const char* kFontOnly = "〇";

// The UTF-8 text is converted to GB18030 before writing; ASSERT_TRUE in a void helper returns from
// the helper only, not from the test.
void WriteGb(const std::string& path, const std::string& utf8) {
  ASSERT_TRUE(zintra::WriteFile(path, zintra::gbk::ToGb18030(utf8)));
}

void MakeFixture(const std::string& common) {
  std::filesystem::create_directories(common);
  // Six lines per record, as ReadCharacterInfo reads them: the character, its comma-separated
  // readings, then four lines it does not use; the font-only character has an empty third line.
  WriteGb(common + "HanZiInfo.data",
          "好\nhǎo,hào\n女\n6\n\n\n"
          "你\nnǐ\n亻\n7\n\n\n"
          "们\nmén,men\n亻\n5\n\n\n" +
              std::string(kFontOnly) + "\nlíng\n\n1\n\n\n");
  // Two form records of three lines; the second uses a full-width comma and a list group, so both
  // separators and both group forms of ParseStrokeGroups are exercised.
  WriteGb(common + "HanZiForm.data", "好\n女,子\n[1-3][4-6]\n你\n亻，尔\n[1,2][3-7]\n");
  // "天下" is not in the phrase store, so it has no reading.
  WriteGb(common + "HanZiSelectedCiZu.data", "你好\n你们\n天下\n");
  WriteGb(common + "BiaoDianFuHao.data", "，\n。\n");
  zintra::Store cizu = zintra::Store::Open(common + "HanZiCiZu.data", true);
  cizu.Run("CREATE TABLE tablename(strkeyword text, strreading text, strexplain text, ilength integer)");
  // Readings are stored in brackets, which ReadPhraseReadings strips; "好人" is in the store but not
  // among the selected phrases.
  for (const auto& [w, r] : std::map<std::string, std::string>{{"你好", "[nǐ hǎo]"}, {"你们", "[nǐ men]"}, {"好人", "[hǎo rén]"}})
    cizu.Run("INSERT INTO tablename VALUES(?, ?, '', 2)", {w, r});
  zintra::Store level = zintra::Store::Open(common + "HanZiLevel.data", true);
  level.Run("CREATE TABLE tablename(strkeyword text, ilevel integer)");
  // One level per fixture character; the sound test expects no sound for the level-8 one.
  for (const auto& [c, l] : std::map<std::string, long long>{{"好", 1}, {"你", 1}, {"们", 7}, {kFontOnly, 8}})
    level.Run("INSERT INTO tablename VALUES(?, ?)", {c, l});
}

// Maps column 0 of every row to the blob in `column`; EXPECT_TRUE reports a store that does not
// open.
std::map<std::string, std::string> Rows(const std::string& store, int column = 1) {
  std::map<std::string, std::string> rows;
  const zintra::Store s = zintra::Store::Open(store, false);
  EXPECT_TRUE(s) << store;
  s.ForEach("SELECT * FROM tablename", {}, [&](sqlite3_stmt* st) {
    rows[zintra::ColumnText(st, 0)] = zintra::ColumnBlob(st, column);
    return true;
  });
  return rows;
}

QImage Png(const std::string& bytes) { return QImage::fromData(QByteArray::fromStdString(bytes), "PNG"); }

class MediaStageRun : public ::testing::Test {
 protected:
  // Runs every media stage once for the whole suite into a temporary AppData tree; the tests then
  // only read the stores and files left there. The static members share the context, report and
  // directory across tests, and the directory lives on the heap until TearDownTestSuite deletes
  // it.
  static void SetUpTestSuite() {
    testing::EnsureGuiApplication();
    dir_ = new QTemporaryDir;
    ctx_.appDataDir = dir_->path().toStdString() + "/AppData/";
    ctx_.commonDir = ctx_.appDataDir + "Common/";
    ctx_.resourceDir = ctx_.appDataDir + "Resource/";
    ctx_.npmDir = ZINTRA_DEFAULT_NPM_DIR;
    ctx_.profile = Profile::Test;
    ctx_.report = &report_;
    MakeFixture(ctx_.commonDir);
    // A stage that throws here would leave every test of the suite reported as skipped, which
    // the test runner counts as a pass: the error is kept and fails each test instead.
    try {
      for (const auto& stage : databuild::MediaStages()) stage.run(ctx_);
    } catch (const BuildError& e) {
      setUpError_ = e.message;
    } catch (const std::exception& e) {
      setUpError_ = e.what();
    }
  }
  static void TearDownTestSuite() { delete dir_; }
  // Each test stops here with the kept message instead of running on outputs that were never
  // written.
  void SetUp() override { ASSERT_TRUE(setUpError_.empty()) << "the media stages failed: " << setUpError_; }

  static QTemporaryDir* dir_;
  static BuildContext ctx_;
  static Report report_;
  static std::string setUpError_;
};
std::string MediaStageRun::setUpError_;
QTemporaryDir* MediaStageRun::dir_ = nullptr;
BuildContext MediaStageRun::ctx_;
Report MediaStageRun::report_;

TEST_F(MediaStageRun, EveryCharacterAndComponentHasAPictureOfOneSizePerStore) {
  // The four characters, the four components of the two forms and the two punctuation marks: each
  // picture store must hold exactly these keys.
  const std::set<std::string> expected = {"好", "你", "们", kFontOnly, "女", "子", "亻", "尔", "，", "。"};
  for (const char* file : {"HanZiWeakGrayPng.data", "HZWeakBlackNoGridPng.data", "HZGreenNoGridPng.data",
                           "HZBlueNoGridPng.data", "BookWeakBlackHanZiPng.data", "BookWeakGrayHanZiPng.data"}) {
    const auto rows = Rows(ctx_.commonDir + file);
    std::set<std::string> keys;
    std::set<std::pair<int, int>> sizes;
    for (const auto& [k, png] : rows) {
      keys.insert(k);
      const QImage img = Png(png);
      ASSERT_FALSE(img.isNull()) << file << " " << k;
      sizes.insert({img.width(), img.height()});
      EXPECT_EQ(img.width(), img.height()) << file;
    }
    EXPECT_EQ(keys, expected) << file;
    // A single size per store: every picture of a store shares width and height.
    EXPECT_EQ(sizes.size(), 1u) << file;
  }
  // Pictures without grid are transparent around the character; the tracing ones are not.
  EXPECT_EQ(qAlpha(Png(Rows(ctx_.commonDir + "HZWeakBlackNoGridPng.data")["好"]).pixel(1, 1)), 0);
  EXPECT_EQ(qAlpha(Png(Rows(ctx_.commonDir + "HanZiWeakGrayPng.data")["好"]).pixel(1, 1)), 255);
}

TEST_F(MediaStageRun, ComponentPicturesAreKeyedByPositionAndShowTheComponentInGreen) {
  const auto rows = Rows(ctx_.commonDir + "HZOnePartFormGreenPng.data");
  // Keys are the character followed by the 1-based position of the component in its form, so two
  // forms with two components each give four rows.
  EXPECT_EQ(rows.size(), 4u);
  for (const char* key : {"好1", "好2", "你1", "你2"}) ASSERT_TRUE(rows.count(key)) << key;
  // 好1 is 女 in green on the left, 好2 子 on the right.
  auto greenSide = [&](const std::string& key) {
    const QImage img = Png(rows.at(key));
    double sum = 0, n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.alpha() > 200 && c.green() > c.red() + 60) sum += x, ++n;
      }
    return n ? sum / n / img.width() : -1;
  };
  EXPECT_LT(greenSide("好1"), 0.45);
  EXPECT_GT(greenSide("好2"), 0.55);
  // One row per form.
  EXPECT_EQ(Rows(ctx_.commonDir + "HZEryPartFormPng.data").size(), 2u);
}

TEST_F(MediaStageRun, MoviesCutEveryStrokeIntoPartsThatCoverItInOrder) {
  const auto movies = Rows(ctx_.commonDir + "SWF.data");
  EXPECT_EQ(movies.count(kFontOnly), 0u);  // no stroke data, no movie
  for (const char* ch : {"好", "你", "们", "女", "子", "亻", "尔"}) {
    ASSERT_TRUE(movies.count(ch)) << ch;
    const auto movie = zintra::render::ReadStrokeMovie(movies.at(ch));
    ASSERT_TRUE(movie) << ch;
    EXPECT_TRUE(movie->Find(zintra::render::kWholeCharacterId));
    EXPECT_TRUE(movie->Find(zintra::render::kGridId));
    const auto data = LoadStrokeData(ctx_, ch);
    ASSERT_TRUE(data);
    // Each stroke of the stroke data must be covered by its parts in the movie.
    ExpectPartsCoverStrokes(*movie, *data, ch);
  }
  EXPECT_TRUE(zintra::render::ReadStrokeMovie(*zintra::ReadFileBytes(ctx_.commonDir + "Blank.swf")));
}

TEST_F(MediaStageRun, StepsAndAnimationsFollowTheStrokes) {
  const auto steps = Rows(ctx_.commonDir + "HanZiBiHuaPng.data");
  // Steps are keyed by the character and a four-digit step number starting at 0001, one per
  // stroke; 好 has six strokes, so neither 0000 nor 0007 exists.
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(steps.count("好000" + std::to_string(k))) << k;
  EXPECT_FALSE(steps.count("好0007"));
  EXPECT_FALSE(steps.count("好0000"));
  const auto gifs = Rows(ctx_.commonDir + "HanZiGif.data");
  ASSERT_TRUE(gifs.count("你"));
  QByteArray bytes = QByteArray::fromStdString(gifs.at("你"));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "gif");
  int frames = 0;
  for (QImage f; reader.read(&f);) ++frames;
  // 你 has seven strokes; with the first grey frame at least eight frames decode.
  EXPECT_GE(frames, 7 + 1);
}

TEST_F(MediaStageRun, SoundsAreKeyedByWordAndReadingAndAreMp3) {
  const zintra::Store s = zintra::Store::Open(ctx_.commonDir + "HanZiMP3.data", false);
  ASSERT_TRUE(s);
  std::set<std::string> keys;
  s.ForEach("SELECT * FROM tablename", {}, [&](sqlite3_stmt* st) {
    const std::string key = zintra::ColumnText(st, 0), word = zintra::ColumnText(st, 1);
    keys.insert(key);
    // The reading is the key without the word and its two parentheses: "好(hǎo)" gives "hǎo";
    // SoundKey must rebuild the same key from word and reading.
    EXPECT_EQ(key, SoundKey(word, key.substr(word.size() + 1, key.size() - word.size() - 2)));
    // Column 2 holds the character count of the word, column 4 a fixed language tag and column 5
    // the MP3 bytes, at least 0.2 seconds long.
    EXPECT_EQ(sqlite3_column_int(st, 2), static_cast<int>(zintra::gbk::Characters(word).size())) << key;
    EXPECT_EQ(zintra::ColumnText(st, 4), "cmn-latn-pinyin");
    EXPECT_GT(testing::Mp3Seconds(zintra::ColumnBlob(st, 5)), 0.2) << key;
    return true;
  });
  // Level-1 characters with every reading, the selected phrases that have a reading; the
  // level-8 character and the phrase without a reading have no sound.
  EXPECT_EQ(keys, (std::set<std::string>{"好(hǎo)", "好(hào)", "你(nǐ)", "们(mén)", "们(men)", "你好(nǐ hǎo)", "你们(nǐ men)"}));
  const auto pos = s.Query("SELECT strpinyin FROM tablename WHERE strkeyword = ?", {std::string("你们(nǐ men)")});
  ASSERT_TRUE(pos && pos->rows == 1);
  // The pinyin column spells tones as digits, with 5 for the toneless syllable.
  EXPECT_EQ(pos->Cell(0, 0), "ni3 men5");
}

TEST_F(MediaStageRun, PinyinPicturesAndShippedFilesAreThere) {
  const auto lined = Rows(ctx_.commonDir + "PinYinPng.data");
  const auto plain = Rows(ctx_.commonDir + "PinYinBlackShowPng.data");
  // "líng" comes only from the font-only character and "rén" only from 好人 in the phrase store, so
  // the pinyin pictures cover readings beyond the selected phrases.
  for (const char* s : {"hǎo", "hào", "nǐ", "men", "mén", "líng", "rén"}) {
    ASSERT_TRUE(lined.count(s) && plain.count(s)) << s;
    EXPECT_EQ(Png(lined.at(s)).size(), QSize(280, 95));
    EXPECT_EQ(Png(plain.at(s)).size(), QSize(280, 95));
  }
  // Stroke pictures 1.png to 28.png must load from the resource directory.
  for (int n = 1; n <= 28; ++n)
    EXPECT_FALSE(QImage(QString::fromStdString(ctx_.resourceDir + "png/bihua/" + std::to_string(n) + ".png")).isNull()) << n;
  for (const char* f : {"Common/png/blank.png", "Common/png/GrayBlank.png", "Common/png/HanZiGrid.png", "Common/png/PinYinGrid.png",
                        "Common/png/GrayBlankMiZiGe.png", "Common/png/HZQuestion.png", "Common/png/CrossGreen.png",
                        "Common/png/TickGreen.png", "Common/png/SoftPYGreenQst.png", "Resource/Test/black/4.png",
                        "Resource/Test/green/1.png", "Resource/Test/red/2.png", "Resource/Test/BlankGray.png",
                        "temp/BlankDarkBlue.png", "temp/Blank.png", "temp/png/9999.png"})
    EXPECT_FALSE(QImage(QString::fromStdString(ctx_.appDataDir + f)).isNull()) << f;
  for (const char* f : {"Common/blank.html", "Common/GrayBlank.html", "temp/HanZiGif.html"})
    EXPECT_TRUE(zintra::FileExists(ctx_.appDataDir + f)) << f;
}

TEST_F(MediaStageRun, AMissingInputIsNamed) {
  BuildContext ctx = ctx_;
  QTemporaryDir empty;
  // Only the common directory is emptied; the resource and npm directories stay those of the
  // suite.
  ctx.commonDir = empty.path().toStdString() + "/";
  for (const auto& stage : databuild::MediaStages()) {
    // These two stages are left out; every other stage must throw.
    if (stage.name == "shipped-files" || stage.name == "media-summary") continue;
    try {
      stage.run(ctx);
      ADD_FAILURE() << stage.name << " ran without its inputs";
    } catch (const BuildError& e) {
      // Any BuildError passes if its message names a .data file; an exception of another type
      // escapes and fails the test.
      EXPECT_NE(e.message.find(".data"), std::string::npos) << e.message;
    }
  }
}

}  // namespace
}  // namespace databuild::media
