#include "core/stroke_names.h"

#include <gtest/gtest.h>

#include "core/gbk_text.h"
#include "core/test_support.h"
#include "core/text_file.h"
#include "core/zintra_app.h"

namespace zintra {
namespace {

using Names = std::vector<std::string>;

TEST(StrokeNames, NameLinesSplitAtEveryRunOfBlanks) {
  struct Case {
    const char* line;
    Names names;
  };
  for (const Case& c : {Case{"撇 横 竖钩", {"撇", "横", "竖钩"}}, Case{"撇  横   提    斜钩", {"撇", "横", "提", "斜钩"}},
                        Case{"  点 ", {"点"}}, Case{"", {}}})
    EXPECT_EQ(StrokeNames::SplitNames(c.line), c.names) << c.line;
}

TEST(StrokeNames, ReadsTheGbFileOnceOnFirstUseAndLooksUpWholeRecords) {
  testing::ScratchFolder dir;
  const std::string file = dir.path() + "HanZiBiHuaName.data";
  StrokeNames names;
  names.Reset(file);
  // Written after the reset: nothing is read before the first question.
  ASSERT_TRUE(WriteFile(file, gbk::ToGb18030("我\r\n撇 横 竖钩  提 斜钩 撇 点\r\n人\r\n撇 捺\r\n"
                                             "人\r\n点\r\n"  // a later record of the same character
                                             "撇 捺\r\n")));  // a name line without a record: no character
  EXPECT_EQ(names.CountOf("我"), 7);
  EXPECT_EQ(names.Of("我")[3], "提");
  EXPECT_EQ(names.Of(" 人 "), (Names{"撇", "捺"}));
  EXPECT_EQ(names.CountOf("撇 捺"), 0);
  EXPECT_EQ(names.CountOf("横"), 0);  // a stroke name is no key
  EXPECT_EQ(names.CountOf(""), 0);

  // Read once: a changed file is not seen until the next reset.
  ASSERT_TRUE(WriteFile(file, gbk::ToGb18030("你\n撇 竖\n")));
  EXPECT_EQ(names.CountOf("你"), 0);
  EXPECT_EQ(names.CountOf("我"), 7);
  names.Reset(file);
  EXPECT_EQ(names.CountOf("你"), 2);
  EXPECT_EQ(names.CountOf("我"), 0);
}

TEST(StrokeNames, TheApplicationReadsItsProgramFoldersList) {
  testing::ScratchFolder dir;
  CZintraApp app;
  app.InitCore(dir.path());
  EXPECT_EQ(app.strokeNames.CountOf("我"), 0);  // no file: no names, no failure
  ASSERT_TRUE(WriteFile(app.paths.strokeNames, gbk::ToGb18030("大\n横 撇 捺\n")));
  app.InitCore(dir.path());
  EXPECT_EQ(app.strokeNames.CountOf("大"), 3);
}

}  // namespace
}  // namespace zintra
