#include "core/user_records.h"

#include <gtest/gtest.h>

#include "core/test_support.h"
#include "core/text_file.h"
#include "core/ui_settings.h"

namespace zintra {
namespace {

struct Notice {
  int kind;
  std::string text;
};

class UserRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths = PathTable::For(dir.path());
    for (const auto& f : paths.RequiredFolders()) MakeFolders(f);
    records = std::make_unique<UserRecords>(paths, [this](int kind, const std::string& text, int) {
      notices.push_back({kind, text});
    });
  }
  testing::ScratchFolder dir;
  PathTable paths;
  std::vector<Notice> notices;
  std::unique_ptr<UserRecords> records;
};

TEST_F(UserRecordsTest, StudiedAndUnmasteredCharacters) {
  records->AddUnmastered(" 好 ");
  records->AddUnmastered("好");  // already there: nothing changes, nothing shown
  records->AddUnmastered("it's");
  records->AddStudied("国");
  records->AddStudied("");
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(records->LoadStudied(), (std::vector<std::string>{"好", "it's", "国"}));
  EXPECT_EQ(records->RecordList("用户数据+未掌握汉字"), "好\nit's\n");
  EXPECT_EQ(records->RecordList("用户数据+已学汉字"), "好\nit's\n国\n");
  EXPECT_EQ(records->RecordList("未掌握汉字"), "");  // must come after the first character

  records->RemoveUnmastered("好");
  EXPECT_EQ(records->LoadUnmastered(), (std::vector<std::string>{"it's"}));
}

TEST_F(UserRecordsTest, ExportTurnsAsterisksBackIntoApostrophes) {
  const std::string out = dir.path() + "知识点.txt";
  EXPECT_TRUE(records->ExportUnmastered(out));
  EXPECT_EQ(ReadFileBytes(out).value(), "");  // empty store, empty file
  records->AddUnmastered("don*t");
  records->AddUnmastered("a");
  EXPECT_TRUE(records->ExportUnmastered(out));
  EXPECT_EQ(ReadFileBytes(out).value(), "a\ndon't\n");
}

TEST_F(UserRecordsTest, ClearUnmasteredReportsSuccess) {
  records->AddUnmastered("好");
  EXPECT_TRUE(records->ClearUnmastered());
  EXPECT_TRUE(records->LoadUnmastered().empty());
  EXPECT_EQ(records->LoadStudied(), (std::vector<std::string>{"好"}));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, kNoticeInfo);
  EXPECT_EQ(notices[0].text, "成功删除！");
}

TEST_F(UserRecordsTest, SaveReplacesSameTitleAndKeepsOddTitlesExact) {
  const std::string titles[] = {"用户资料库+诗", "用户资料库+它's \"quoted\"", "用户资料库+a+b",
                                "用户资料库+x'); drop table tablename; --", "用户资料库+50%_off"};
  for (const auto& t : titles) EXPECT_TRUE(records->SaveLibraryText(t, "内容 " + t));
  EXPECT_TRUE(records->SaveLibraryText("用户资料库+诗", "新内容"));
  for (const auto& n : notices) EXPECT_EQ(n.text, "保存成功！");
  EXPECT_EQ(records->LibraryText("用户资料库+诗"), "新内容");
  for (const auto& t : titles)
    if (t != "用户资料库+诗") EXPECT_EQ(records->LibraryText(t), "内容 " + t) << t;
}

TEST_F(UserRecordsTest, LibraryFileWithoutTableStillSaves) {
  testing::MakeStore(paths.userTexts, "create table other(x)", "insert into other values(?)", {{1LL}});
  EXPECT_TRUE(records->SaveLibraryText("用户资料库+a", "x"));
  EXPECT_EQ(records->LibraryText("用户资料库+a"), "x");
}

TEST_F(UserRecordsTest, DamagedStoresAreReportedNeverFatal) {
  for (const auto& f : {paths.userDone, paths.userUnmastered, paths.userTexts, paths.studyLogStore})
    ASSERT_TRUE(WriteFile(f, std::string(4096, 'x')));
  records->AddUnmastered("好");
  EXPECT_TRUE(records->LoadStudied().empty());
  EXPECT_EQ(records->RecordList("用户数据+已学汉字"), "");
  EXPECT_FALSE(records->SaveLibraryText("用户资料库+a", "x"));
  EXPECT_FALSE(records->ClearUnmastered());
  EXPECT_FALSE(records->AddStudyLog("20260101000000", "x"));
  EXPECT_EQ(records->StudyLogText(), "");
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].text, "保存失败！");
  EXPECT_EQ(notices[1].text, "删除失败！");
}

TEST_F(UserRecordsTest, DeleteBranchRemovesTheSubtreeOnly) {
  for (const char* t : {"用户资料库+f+ab", "用户资料库+f+abc", "用户资料库+f+ab+child", "用户资料库+g%+x",
                        "用户资料库+gg+x"})
    records->SaveLibraryText(t, "t");
  EXPECT_TRUE(records->DeleteLibraryBranch("用户资料库+f+ab"));
  EXPECT_TRUE(records->DeleteLibraryBranch("用户资料库+g%"));
  auto children = records->LibraryChildren("用户资料库+f");
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0].name, "abc");
  EXPECT_EQ(records->LibraryText("用户资料库+gg+x"), "t");
}

TEST_F(UserRecordsTest, BuiltInLibraryTitlesAndChildrenInDisplayOrder) {
  testing::MakeStore(paths.mainTextStore, "create table tablename(strkeyword text, strcontent text, displayno int)",
                     "insert into tablename values(?, ?, ?)",
                     {{"古诗+李白+静夜思", "床前明月光", 3LL},
                      {"蒙学+三字经", "人之初", 1LL},
                      {"古诗+杜甫+春望", "国破山河在", 4LL},
                      {"古诗+李白+望庐山瀑布", "日照香炉生紫烟", 5LL},
                      {"古诗+咏鹅", "鹅鹅鹅", 2LL},
                      {"单篇", "无", 0LL}});
  EXPECT_EQ(records->LibraryTitles(), (std::vector<std::string>{"用户资料库", "蒙学", "古诗"}));
  auto children = records->LibraryChildren("古诗");
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0].name, "咏鹅");
  EXPECT_FALSE(children[0].isFolder);
  EXPECT_EQ(children[1].name, "李白");
  EXPECT_TRUE(children[1].isFolder);
  EXPECT_EQ(children[2].name, "杜甫");
  EXPECT_EQ(records->LibraryText("古诗+李白+静夜思"), "床前明月光");
  records->SaveLibraryText("用户资料库+古诗+李白+静夜思", "mine");
  EXPECT_EQ(records->LibraryText("用户资料库+古诗+李白+静夜思"), "mine");
  EXPECT_EQ(records->LibraryText("古诗+李白+静夜思"), "床前明月光");
}

TEST_F(UserRecordsTest, StudyLogNewestFirst) {
  records->AddStudyLog("20261201083005", "共10题,对9题,得90分。");
  records->AddStudyLog("20261213154500", "共5题,对5题,得100分。");
  EXPECT_EQ(records->StudyLogText(),
            "2026/12/13 15时45分:共5题,对5题,得100分。\n2026/12/01 08时30分:共10题,对9题,得90分。\n");
}

TEST_F(UserRecordsTest, CatalogueSaveKeyAndContent) {
  EXPECT_EQ(UserRecords::UserLibraryKey("诗"), "用户资料库+诗");
  EXPECT_EQ(UserRecords::UserLibraryKey("用户资料库+诗"), "用户资料库+诗");
  EXPECT_EQ(UserRecords::CleanLibraryContent("第一\t行\r\n\n\n 第二行\n"), "第一行\n 第二行");
}

TEST(UiSettingsTest, ReadWriteAndSmallFontWrittenAs30) {
  testing::ScratchFolder dir;
  const std::string path = dir.path() + "UI.data";
  UiSettings s;
  EXPECT_FALSE(s.Read(path));
  EXPECT_EQ(s.Serialize(), "30\n14474460\n5460819\n0\n0\n0\n1\n \n \n \n \n \n \n \n \n \n \n");
  s.fontSize = 8;
  s.volume = 150;
  s.skipBlanks = true;
  s.ribbonPanelsShown = false;
  ASSERT_TRUE(s.Write(path));
  UiSettings back;
  ASSERT_TRUE(back.Read(path));
  EXPECT_EQ(back.fontSize, 30);
  EXPECT_EQ(back.volume, 150);
  EXPECT_TRUE(back.skipBlanks);
  EXPECT_FALSE(back.ribbonPanelsShown);

  WriteFile(path, "abc\n255\n");  // a damaged file keeps the initial values where it has none
  UiSettings damaged;
  ASSERT_TRUE(damaged.Read(path));
  EXPECT_EQ(damaged.fontSize, 30);
  EXPECT_EQ(damaged.textColor, 255);
  EXPECT_EQ(damaged.backgroundColor, Rgb(83, 83, 83));
}

}  // namespace
}  // namespace zintra
