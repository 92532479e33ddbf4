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
#include "render/page_fixture.h"

namespace zintra::render {
namespace {

using namespace zintra::page_fixture;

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

}  // namespace
}  // namespace zintra::render
