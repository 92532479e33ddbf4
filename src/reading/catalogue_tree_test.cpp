#include "reading/catalogue_tree.h"

#include <gtest/gtest.h>

#include "core/test_support.h"
#include "core/text_file.h"

namespace zintra {
namespace {

class CatalogueTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths = PathTable::For(dir.path());
    for (const auto& f : paths.RequiredFolders()) MakeFolders(f);
    queries = std::make_unique<QueryLayer>(paths);
    records = std::make_unique<UserRecords>(paths, nullptr);
    testing::MakeStore(paths.mainTextStore, "create table tablename(strkeyword text, strcontent text, displayno int)",
                       "insert into tablename values(?, ?, ?)",
                       {{"P+x", "px", 1LL},
                        {"a+b+c", "abc text", 2LL},
                        {"a+d", "ad text", 3LL},
                        {"Q+y", "qy", 4LL},
                        {"R+z", "rz", 5LL},
                        {"大纲要求会写汉字+一年级", "人", 6LL},
                        {"大纲要求会写汉字+二年级", "人大", 7LL},
                        {"用户数据+已学汉字", "", 8LL},
                        {"用户数据+考试记录", "", 9LL}});
    testing::MakeStore(paths.levelStore, "create table tablename(strkeyword text, ilevel int)",
                       "insert into tablename values(?, ?)", {{"人", 1LL}, {"大", 1LL}, {"国", 2LL}});
    tree = std::make_unique<CatalogueTree>(*records, *queries, [this](int kind, const std::string& t, int) {
      notices.emplace_back(kind, t);
    });
    tree->Build();
  }
  int Top(const std::string& name) {
    for (int t : tree->topItems())
      if (tree->item(t).text == name) return t;
    return -1;
  }
  int Child(int parent, const std::string& name) {
    for (int c : tree->item(parent).children)
      if (tree->item(c).text == name) return c;
    return -1;
  }
  std::vector<std::string> TopNames() {
    std::vector<std::string> names;
    for (int t : tree->topItems()) names.push_back(tree->item(t).text);
    return names;
  }
  testing::ScratchFolder dir;
  PathTable paths;
  std::unique_ptr<QueryLayer> queries;
  std::unique_ptr<UserRecords> records;
  std::unique_ptr<CatalogueTree> tree;
  std::vector<std::pair<int, std::string>> notices;
};

TEST_F(CatalogueTreeTest, TopCategoriesReversedAfterTheLearnersLibrary) {
  EXPECT_EQ(TopNames(), (std::vector<std::string>{"用户资料库", "用户数据", "大纲要求会写汉字", "R", "Q", "a", "P"}));
}

TEST_F(CatalogueTreeTest, FoldersLoadOnDemandAndDocumentsOpen) {
  const int a = Top("a");
  auto opened = tree->Open(a, nullptr);
  EXPECT_TRUE(opened.expanded);
  EXPECT_EQ(opened.text, "");  // a folder has no text of its own
  const int b = Child(a, "b"), d = Child(a, "d");
  ASSERT_GE(b, 0);
  ASSERT_GE(d, 0);
  EXPECT_EQ(tree->item(b).image, CatalogueTree::kClosedFolder);
  EXPECT_EQ(tree->item(d).image, CatalogueTree::kDocument);
  tree->Open(b, nullptr);
  const int c = Child(b, "c");
  auto doc = tree->Open(c, nullptr);
  EXPECT_EQ(doc.text, "abc text");
  EXPECT_EQ(doc.titleLine, "a+b+c");
  // A second click closes the folder again, without loading its children twice.
  EXPECT_FALSE(tree->Open(a, nullptr).expanded);
  tree->Open(a, nullptr);
  EXPECT_EQ(tree->item(a).children.size(), 2u);
}

TEST_F(CatalogueTreeTest, SyllabusEntryOfOneCharacterSetsTheList) {
  const int root = Top("大纲要求会写汉字");
  tree->Open(root, nullptr);
  std::vector<std::string> syllabus;
  auto one = tree->Open(Child(root, "一年级"), &syllabus);
  EXPECT_EQ(one.text, "人");
  EXPECT_EQ(syllabus, (std::vector<std::string>{"人", "大"}));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].second, "成功设定用户的大纲要求会写汉字。");
  syllabus.clear();
  tree->Open(Child(root, "二年级"), &syllabus);
  EXPECT_TRUE(syllabus.empty());
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(CatalogueTreeTest, RecordListsAndStudyLog) {
  records->AddStudied("好");
  records->AddStudyLog("20261213101500", "共1题,对1题,得100分。");
  const int data = Top("用户数据");
  tree->Open(data, nullptr);
  EXPECT_EQ(tree->Open(Child(data, "已学汉字"), nullptr).text, "好");
  EXPECT_EQ(tree->Open(Child(data, "考试记录"), nullptr).text, "2026/12/13 10时15分:共1题,对1题,得100分。");
}

TEST_F(CatalogueTreeTest, SearchNeedsEveryWordAndPutsTheLearnersTitlesFirst) {
  records->SaveLibraryText("用户资料库+my x notes", "mine");
  ASSERT_TRUE(tree->Search(" x  x notes "));
  ASSERT_EQ(tree->resultTopItems().size(), 1u);
  EXPECT_EQ(tree->resultItem(tree->resultTopItems()[0]).text, "用户资料库");
  ASSERT_TRUE(tree->Search("x"));
  std::vector<std::string> tops;
  for (int t : tree->resultTopItems()) tops.push_back(tree->resultItem(t).text);
  EXPECT_EQ(tops, (std::vector<std::string>{"用户资料库", "P"}));
  const int px = tree->resultItem(tree->resultTopItems()[1]).children[0];
  auto opened = tree->OpenResult(px);
  EXPECT_EQ(opened.titleLine, "P+x");
  EXPECT_EQ(opened.text, "px");
  EXPECT_FALSE(tree->Search("一年级"));  // the syllabus entries are not searched
  EXPECT_FALSE(tree->Search("  "));
  EXPECT_EQ(notices.back().second, "请输入关键字！");
}

TEST_F(CatalogueTreeTest, RevealAfterSaveAndDeleteInTheLearnersLibraryOnly) {
  records->SaveLibraryText("用户资料库+f+ab", "1");
  records->SaveLibraryText("用户资料库+f+abc", "2");
  const int found = tree->Reveal("用户资料库+f+ab");
  ASSERT_GE(found, 0);
  EXPECT_EQ(tree->PathOf(found), "用户资料库+f+ab");
  EXPECT_FALSE(tree->CanDelete(Top("用户资料库")));
  tree->Open(Top("a"), nullptr);
  EXPECT_FALSE(tree->CanDelete(Child(Top("a"), "d")));
  ASSERT_TRUE(tree->Delete(found));
  EXPECT_EQ(notices.back().second, "删除成功！");
  EXPECT_EQ(records->LibraryText("用户资料库+f+abc"), "2");
  const int again = tree->Reveal("用户资料库+f+abc");
  ASSERT_GE(again, 0);
  EXPECT_EQ(tree->item(tree->item(again).parent).children.size(), 1u);
}

}  // namespace
}  // namespace zintra
