#include "core/query_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/gbk_text.h"
#include "core/reference_lists.h"
#include "core/test_support.h"
#include "core/text_file.h"

namespace zintra {
namespace {

class QueryLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths = PathTable::For(dir.path());
    for (const auto& f : paths.RequiredFolders()) MakeFolders(f);
    queries = std::make_unique<QueryLayer>(paths);
  }
  void MakeBlobStore(const std::string& path, const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<std::vector<SqlValue>> values;
    for (const auto& [k, v] : rows) values.push_back({k, v});
    testing::MakeStore(path, "create table tablename(strkeyword text, content blob)",
                       "insert into tablename values(?, cast(? as blob))", values);
  }
  void MakeSoundStore(const std::vector<std::vector<SqlValue>>& rows) {
    testing::MakeStore(paths.soundStore,
                       "create table tablename(strkeyword text, strhanzi text, ihanzilen int, "
                       "strpinyin text, strvoice text, content blob)",
                       "insert into tablename values(?, ?, ?, '', '', cast(? as blob))", rows);
  }
  testing::ScratchFolder dir;
  PathTable paths;
  std::unique_ptr<QueryLayer> queries;
};

TEST_F(QueryLayerTest, ExtractPictureByTrimmedKeyFromEverySource) {
  const int sources[] = {1, 2, 6, 11, 12, 100, 101, 102, 200, 201, 1000};
  std::set<std::string> stores;
  for (int s : sources) {
    const std::string store = queries->StoreFor(s);
    ASSERT_FALSE(store.empty()) << s;
    stores.insert(store);
    MakeBlobStore(store, {{"好", "picture-" + std::to_string(s)}});
  }
  EXPECT_EQ(stores.size(), std::size(sources));
  const std::string out = paths.tempPngFolder + "HanZi1.png";
  for (int s : sources) {
    ASSERT_TRUE(queries->ExtractPicture("  好 \n", out, s)) << s;
    EXPECT_EQ(ReadFileBytes(out).value(), "picture-" + std::to_string(s));
  }
}

TEST_F(QueryLayerTest, FailedExtractionLeavesNoOldPicture) {
  MakeBlobStore(paths.weakBlackNoGridPngStore, {{"好", "png"}});
  const std::string out = paths.tempPngFolder + "HanZi1.png";
  for (int unknown : {13, 21, 0, -1}) {
    ASSERT_TRUE(WriteFile(out, "stale"));
    EXPECT_FALSE(queries->ExtractPicture("好", out, unknown)) << unknown;
    EXPECT_FALSE(FileExists(out)) << unknown;
  }
  ASSERT_TRUE(WriteFile(out, "stale"));
  EXPECT_FALSE(queries->ExtractPicture("国", out, 100));  // no row
  EXPECT_FALSE(FileExists(out));
  EXPECT_FALSE(queries->ExtractPicture("  ", out, 100));  // empty key
  EXPECT_FALSE(queries->ExtractPicture("好", out, 2));    // store missing
}

TEST_F(QueryLayerTest, LastOfSeveralRowsWinsAndQuotesAreData) {
  MakeBlobStore(paths.weakGrayPngStore, {{"好", "first"}, {"好", "second"}, {"a'b", "quoted"}});
  const std::string out = dir.path() + "x.png";
  ASSERT_TRUE(queries->ExtractPicture("好", out, 2));
  EXPECT_EQ(ReadFileBytes(out).value(), "second");
  ASSERT_TRUE(queries->ExtractPicture("a'b", out, 2));
  EXPECT_EQ(ReadFileBytes(out).value(), "quoted");
  EXPECT_FALSE(queries->ExtractPicture("' or '1'='1", out, 2));
}

TEST_F(QueryLayerTest, KeyBeyondTheQueryBufferExtractsNothing) {
  // The statement with the key written in may take 200 UTF-8 bytes at most.
  const std::string fits(QueryLayer::kMaxQueryBytes - 43, 'k');
  const std::string tooLong = fits + "k";
  MakeBlobStore(paths.movieStore, {{fits, "movie"}, {tooLong, "movie"}});
  const std::string out = dir.path() + "m.svg";
  EXPECT_TRUE(queries->ExtractPicture(fits, out, 1000));
  EXPECT_FALSE(queries->ExtractPicture(tooLong, out, 1000));
}

TEST_F(QueryLayerTest, StrokeStepsAndAnimationUseTheirOwnStores) {
  MakeBlobStore(paths.strokeStepPngStore, {{"好0003", "step3"}});
  MakeBlobStore(paths.gifStore, {{"好", "GIF89a"}});
  ASSERT_TRUE(queries->ExtractStrokeStepPicture("好0003", dir.path() + "s.png"));
  EXPECT_EQ(ReadFileBytes(dir.path() + "s.png").value(), "step3");
  ASSERT_TRUE(queries->ExtractCharacterAnimation("好"));
  EXPECT_EQ(ReadFileBytes(paths.gifFile).value(), "GIF89a");
  EXPECT_FALSE(queries->ExtractCharacterAnimation("国"));
  EXPECT_FALSE(FileExists(paths.gifFile));
}

TEST_F(QueryLayerTest, TenSoundsRotateThroughTenNames) {
  MakeSoundStore({{"好(hǎo)", "好", 1LL, "mp3"}});
  std::set<std::string> names;
  std::string first;
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(queries->ExtractSound("好(hǎo)"));
    if (i == 0) first = queries->CurrentSoundFile();
    names.insert(queries->CurrentSoundFile());
    EXPECT_EQ(ReadFileBytes(queries->CurrentSoundFile()).value(), "mp3");
  }
  EXPECT_EQ(names.size(), 10u);
  EXPECT_EQ(first, paths.soundFolder + "1.mp3");
  ASSERT_TRUE(queries->ExtractSound("好(hǎo)"));
  EXPECT_EQ(queries->CurrentSoundFile(), first);
}

TEST_F(QueryLayerTest, SoundKeysShortestFirstWithReadingFilterAndLimit) {
  MakeSoundStore({{"你好吗(nǐ hǎo ma)", "你好吗", 3LL, ""},
                  {"好(hǎo)", "好", 1LL, ""},
                  {"好(hào)", "好", 1LL, ""},
                  {"你好(nǐ hǎo)", "你好", 2LL, ""},
                  {"好人(hǎo rén)", "好人", 2LL, ""}});
  auto keys = queries->FindSoundKeys(" 好 ", 10);
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0].substr(0, 3), "好");
  EXPECT_EQ(keys[4], "你好吗(nǐ hǎo ma)");
  // At most the word-count setting plus one keys.
  EXPECT_EQ(queries->FindSoundKeys("好", 2).size(), 3u);
  // "word(reading)" keeps the keys holding the reading after their first character.
  EXPECT_EQ(queries->FindSoundKeys("好(hào)", 10), (std::vector<std::string>{"好(hào)"}));
  EXPECT_TRUE(queries->FindSoundKeys("", 10).empty());
  EXPECT_TRUE(queries->FindSoundKeys("%", 10).empty());
}

TEST_F(QueryLayerTest, PhraseLookupExplanationRules) {
  testing::MakeStore(paths.phraseStore,
                     "create table tablename(strkeyword text, strpinyin text, strexplain text, ilength int)",
                     "insert into tablename values(?, ?, ?, ?)",
                     {{"学习", "[xué xí]", " 通过阅读等获得知识。～汉字 ", 2LL},
                      {"好人", "[hǎo rén]", "暂无解释", 2LL}});
  auto e = queries->LookupPhrase(" 学习 ");
  EXPECT_EQ(e.reading, "[xué xí]");
  EXPECT_EQ(e.explanation, "通过阅读等获得知识。学习汉字");
  EXPECT_EQ(queries->LookupPhrase("好人").explanation, "");
  EXPECT_EQ(queries->LookupPhrase("没有").reading, "");
}

TEST_F(QueryLayerTest, LevelsAndCharactersUpToALevel) {
  testing::MakeStore(paths.levelStore, "create table tablename(strkeyword text, ilevel int)",
                     "insert into tablename values(?, ?)",
                     {{"人", 1LL}, {"好", 2LL}, {"国", 3LL}, {"大", 1LL}});
  EXPECT_EQ(queries->LevelOf(" 好"), 2);
  EXPECT_EQ(queries->LevelOf("鄹"), 0);
  std::vector<std::string> list{"old"};
  EXPECT_EQ(queries->CharactersUpToLevel("好", &list), "人\n好\n大\n");
  EXPECT_EQ(list, (std::vector<std::string>{"人", "好", "大"}));
  std::filesystem::remove(paths.levelStore);
  EXPECT_EQ(queries->LevelOf("好"), 0);
}

TEST_F(QueryLayerTest, PhraseDictionaryLoadsLongestFirstAsParallelLists) {
  testing::MakeStore(paths.phraseStore,
                     "create table tablename(strkeyword text, strpinyin text, strexplain text, ilength int)",
                     "insert into tablename values(?, ?, '', ?)",
                     {{"学习", "[xué xí]", 2LL},
                      {"好好学习", "[hǎo hǎo xué xí]", 4LL},
                      {"同学", "[tóng xué]", 2LL},
                      {"学生会", "[xué shēng huì]", 3LL}});
  std::vector<std::string> phrases, readings;
  LoadPhraseDictionary(paths.phraseStore, phrases, readings);
  EXPECT_EQ(phrases, (std::vector<std::string>{"好好学习", "学生会", "学习", "同学"}));
  EXPECT_EQ(readings, (std::vector<std::string>{"hǎo hǎo xué xí", "xué shēng huì", "xué xí", "tóng xué"}));
}

TEST_F(QueryLayerTest, ListsLoadedAtStartWithMissingFilesEmpty) {
  WriteFile(paths.movieCharacters, gbk::ToGb18030("好\n\n 国 \n"));
  WriteFile(paths.punctuation, gbk::ToGb18030("，\n\n。\n"));
  ReferenceLists lists;
  lists.LoadAtStart(paths);
  EXPECT_EQ(lists.movieCharacters, (std::vector<std::string>{"好", "国"}));
  EXPECT_EQ(lists.punctuation, (std::vector<std::string>{"，", "", "。"}));
  EXPECT_TRUE(lists.phrases.empty());
  EXPECT_TRUE(lists.characterRecords.empty());
}

TEST_F(QueryLayerTest, LogAndRecursiveFileLister) {
  queries->AppendLog("first");
  queries->AppendLog("second");
  EXPECT_EQ(ReadFileBytes(paths.logFile).value(), "first\nsecond\n");

  MakeFolders(dir.path() + "a/b");
  WriteFile(dir.path() + "a/x.png", "");
  WriteFile(dir.path() + "a/b/y.png", "");
  WriteFile(dir.path() + "a/b/z.txt", "");
  std::vector<std::string> all, pngs;
  ListFilesRecursively(dir.path() + "a", "", all);
  ListFilesRecursively(dir.path() + "a", ".png", pngs);
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(pngs.size(), 2u);
}

}  // namespace
}  // namespace zintra
