#include "render/page_template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/gbk_text.h"
#include "core/path_table.h"
#include "core/query_layer.h"
#include "core/test_support.h"
#include "core/text_file.h"
#include "render/page_builders.h"

namespace zintra::render {
namespace {

const std::vector<std::string> kSkeletonHead = {
    "<html>",
    "<head>",
    R"(<meta http-equiv="Content-Type" content="text/html; charset=GB2314"/>)",
    R"(<style type ="text/css">*{margin:0; padding:0; }</style>)",
    "</head>",
    R"(<body bgcolor="#CFCFCF"   oncontextmenu=self.event.returnValue=false > )",
};
const std::vector<std::string> kSkeletonTail = {"</body>", "</html>"};

// The page's lines; every line must end in CR LF and the text must be GB18030.
std::vector<std::string> PageLines(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    ADD_FAILURE() << "no page at " << path;
    return {};
  }
  const auto text = gbk::FromGb18030(*bytes);
  if (!text) {
    ADD_FAILURE() << "not GB18030: " << path;
    return {};
  }
  EXPECT_TRUE(text->size() >= 2 && text->substr(text->size() - 2) == "\r\n");
  std::vector<std::string> lines = gbk::Split(*text, "\r\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (const auto& l : lines) EXPECT_EQ(l.find('\n'), std::string::npos) << "bare line feed in: " << l;
  return lines;
}

std::vector<std::string> Page(std::vector<std::string> body, std::vector<std::string> head = kSkeletonHead) {
  std::vector<std::string> all = std::move(head);
  all.insert(all.end(), body.begin(), body.end());
  all.insert(all.end(), kSkeletonTail.begin(), kSkeletonTail.end());
  return all;
}

TEST(Substitute, ReplacesEveryOccurrenceAndNeverRescansAReplacement) {
  EXPECT_EQ(Substitute(R"(<a href="clickpart:strNo"><img src=".\png\strNo.png" width=strSizepx height=strSizepx /></a>)",
                       {{"strNo", "3"}, {"strSize", "40"}}),
            R"(<a href="clickpart:3"><img src=".\png\3.png" width=40px height=40px /></a>)");
  // A placeholder that holds another is taken whole, whatever the order given.
  EXPECT_EQ(Substitute("strHanZi strHanZiHeight strSizepx strSize",
                       {{"strHanZi", "HZUI-HZ1"}, {"strSize", "9"}, {"strHanZiHeight", "50px"}, {"strSizepx", "7px"}}),
            "HZUI-HZ1 50px 7px 9");
  // A replacement that happens to hold a placeholder word stays as it is.
  EXPECT_EQ(Substitute("TempNo-strNo", {{"TempNo", "strNo"}, {"strNo", "5"}}), "strNo-5");
  // The template itself is untouched and reusable; no placeholder, no change.
  const std::string templ = "id=TempNo";
  EXPECT_EQ(Substitute(templ, {{"TempNo", "12"}}), "id=12");
  EXPECT_EQ(Substitute(templ, {{"TempNo", "0"}}), "id=0");
  EXPECT_EQ(Substitute("plain", {{"TempNo", "1"}, {"", "x"}}), "plain");
}

TEST(PageWriter, WritesTheSkeletonInGb18030WithCrLfAndKeepsAnOldPageWhenItCannotWrite) {
  testing::ScratchFolder dir;
  PageWriter page;
  page.Line("<p>学习汉字</p>");
  ASSERT_TRUE(page.WriteTo(dir.path() + "a.html"));
  EXPECT_EQ(PageLines(dir.path() + "a.html"), Page({"<p>学习汉字</p>"}));
  const auto raw = ReadFileBytes(dir.path() + "a.html");
  ASSERT_TRUE(raw);
  EXPECT_NE(raw->find("\xD1\xA7\xCF\xB0"), std::string::npos);  // 学习 in GBK

  // The copybook's charset and the question strip's style and body lines.
  PageWriter copybook(PageHead{PageCharset::Gb2316});
  EXPECT_NE(copybook.Bytes().find(R"(content="text/html; charset=GB2316"/>)" "\r\n"), std::string::npos);
  PageWriter strip(PageHead{PageCharset::Gb2314, true, true});
  const std::string s = strip.Bytes();
  EXPECT_NE(s.find("\r\n" R"(<style type="text/css">*{margin: 0;padding: 0;}</style>)" "\r\n"), std::string::npos);
  EXPECT_NE(s.find("\r\n" R"(<body bgcolor="#CFCFCF" style="overflow:scroll; overflow-x:hidden; overflow-y:hidden" oncontextmenu=self.event.returnValue=false > )" "\r\n"),
            std::string::npos);

  // A folder that does not exist: nothing is written, the caller learns it.
  EXPECT_FALSE(page.WriteTo(dir.path() + "missing/a.html"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "missing"));
}

class PageBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& f : paths.RequiredFolders()) std::filesystem::create_directories(f);
  }
  testing::ScratchFolder dir;
  PathTable paths = PathTable::For(dir.path());
};

TEST_F(PageBuilderTest, ComponentPaletteExtractsEachComponentAndLinksItByIndex) {
  testing::MakeStore(paths.weakBlackNoGridPngStore, "create table tablename(strkeyword text, content blob)",
                     "insert into tablename values(?, cast(? as blob))",
                     {{std::string("女"), std::string("png-of-nv")}, {std::string("子"), std::string("png-of-zi")}});
  // An older picture under a number whose component has none must not stay behind.
  ASSERT_TRUE(WriteFile(paths.resourceFolder + "png/2.png", "stale"));
  QueryLayer query(paths);
  ASSERT_TRUE(WriteComponentPalette(query, {"女", "子", "乙"}, 600));  // (600 - 120) / 6 = 80
  EXPECT_EQ(ReadFileBytes(paths.resourceFolder + "png/0.png"), std::optional<std::string>("png-of-nv"));
  EXPECT_EQ(ReadFileBytes(paths.resourceFolder + "png/1.png"), std::optional<std::string>("png-of-zi"));
  EXPECT_FALSE(FileExists(paths.resourceFolder + "png/2.png"));
  EXPECT_EQ(PageLines(paths.resourceFolder + "HanZiPartClick.html"),
            Page({R"(<a href="clickpart:0"><img src=".\png\0.png" width=80px height=80px /></a>)",
                  R"(<a href="clickpart:1"><img src=".\png\1.png" width=80px height=80px /></a>)",
                  R"(<a href="clickpart:2"><img src=".\png\2.png" width=80px height=80px /></a>)"}));

  // A character without components: the skeleton only.
  ASSERT_TRUE(WriteComponentPalette(query, {}, 600));
  EXPECT_EQ(PageLines(paths.partClickPage), Page({}));
}

TEST_F(PageBuilderTest, StrokePaletteLinksTheTwentyEightShippedPictures) {
  ASSERT_TRUE(WriteStrokePalette(paths, 400));  // (400 - 120) / 7 = 40
  const auto lines = PageLines(paths.partClickPage);
  ASSERT_EQ(lines.size(), kSkeletonHead.size() + 28 + kSkeletonTail.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), kSkeletonHead);
  EXPECT_EQ(lines[6], R"(<a href="clickbihua:1"><img src=".\png\bihua\1.png" width=40px height=40px /></a>)");
  EXPECT_EQ(lines[6 + 27], R"(<a href="clickbihua:28"><img src=".\png\bihua\28.png" width=40px height=40px /></a>)");
  EXPECT_EQ(StrokeCellSize(126), 0);
  EXPECT_EQ(StrokeCellSize(0), 0);
}

TEST(TextExerciseRows, EightToARowAndALineBreakEndsARowWithoutACell) {
  auto tokens = [](std::string_view s) {
    std::vector<std::string> t;
    for (char c : s) t.push_back(c == '#' ? "#" : std::string(1, c));
    return t;
  };
  using Rows = std::vector<std::vector<int>>;
  EXPECT_EQ(TextExerciseRows(tokens("")), Rows{});
  EXPECT_EQ(TextExerciseRows(tokens("abcdefghABCDEFGH")),
            (Rows{{0, 1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 13, 14, 15}}));
  EXPECT_EQ(TextExerciseRows(tokens("abcdefghi")), (Rows{{0, 1, 2, 3, 4, 5, 6, 7}, {8}}));
  EXPECT_EQ(TextExerciseRows(tokens("ab#cd")), (Rows{{0, 1}, {3, 4}}));
  // A line break first in a row leaves an empty row; the next row starts after it.
  EXPECT_EQ(TextExerciseRows(tokens("#ab")), (Rows{{}, {1, 2}}));
  EXPECT_EQ(TextExerciseRows(tokens("abcdefgh#i")), (Rows{{0, 1, 2, 3, 4, 5, 6, 7}, {}, {9}}));
  EXPECT_EQ(TextExerciseRows(tokens("ab#")), (Rows{{0, 1}}));
}

TEST_F(PageBuilderTest, TextExercisePageHasPinyinRowsOverCharacterRowsNamedByTokenIndex) {
  // W = 590: C = 560 / 8 = 70, P = 70 * 95 / 280 = 23.
  const TextExercisePage result = WriteTextExercisePage(paths, {"我", "#", "好", "。"}, 590);
  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.rowPairHeight, 93);
  auto pinyin = [](int i) {
    return R"(<td><img src=".\png\PinYin)" + std::to_string(i) + R"(.png" width=70px  height=23px /></td>)";
  };
  auto character = [](int i) {
    return R"(<td><img src=".\png\HanZi)" + std::to_string(i) + R"(.png" width=70px  height=70px /></td>)";
  };
  const std::string table = R"(<table border="0" cellpadding="0" cellspacing="0">)";
  EXPECT_EQ(PageLines(paths.textExercisePage),
            Page({table, "<tr>", pinyin(0), "</tr>", "<tr>", character(0), "</tr>",
                  "<tr>", pinyin(2), pinyin(3), "</tr>", "<tr>", character(2), character(3), "</tr>", "</table>"}));
  EXPECT_EQ(TextExerciseCells(30).RowPairHeight(), 0);
}

TEST_F(PageBuilderTest, QuestionStripHasOneRowOfPinyinOverOneRowOfCharacters) {
  ASSERT_TRUE(WriteQuestionStrip(paths, 2, 410));  // (410 - 10) / 4 = 100
  const std::vector<std::string> head = {
      "<html>", "<head>", R"(<meta http-equiv="Content-Type" content="text/html; charset=GB2314"/>)",
      R"(<style type="text/css">*{margin: 0;padding: 0;}</style>)", "</head>",
      R"(<body bgcolor="#CFCFCF" style="overflow:scroll; overflow-x:hidden; overflow-y:hidden" oncontextmenu=self.event.returnValue=false > )"};
  EXPECT_EQ(PageLines(paths.questionPage),
            Page({R"(<table border="0" cellpadding="0" cellspacing="0">)", "<tr>",
                  R"(<td><img src=".\png\HanZiQSTPinYin0.png" width=100px /></td>)",
                  R"(<td><img src=".\png\HanZiQSTPinYin1.png" width=100px /></td>)", "</tr>", "<tr>",
                  R"(<td><img src=".\png\HanZiQSTHanZi0.png" width=100px height=100px /></td>)",
                  R"(<td><img src=".\png\HanZiQSTHanZi1.png" width=100px height=100px /></td>)", "</tr>", "</table>"},
                 head));
}

}  // namespace
}  // namespace zintra::render
