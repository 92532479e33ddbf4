#include "reading/catalogue_commands.h"

#include <gtest/gtest.h>

#include <set>

#include "core/gbk_text.h"
#include "core/test_support.h"
#include "core/text_file.h"

namespace zintra {
namespace {

class CatalogueCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.InitCore(dir.path());
    app.SetNoticeSink([this](int kind, const std::string& t, int) { notices.emplace_back(kind, t); });
    // Fifty characters with records, from 一 onwards.
    for (char32_t cp = U'一'; cp < U'一' + 50; ++cp) {
      std::string c;
      gbk::AppendUtf8(c, cp);
      fifty += c;
      records.insert(records.end(), {c, "yi", "", "", "", ""});
    }
    lexicon = Lexicon({}, {}, records);
    commands = std::make_unique<CatalogueCommands>(app, lexicon);
  }
  std::size_t Lines(const std::string& s) { return gbk::Split(s, "\n").size() - 1; }

  testing::ScratchFolder dir;
  CZintraApp app;
  std::vector<std::string> records;
  std::string fifty;
  Lexicon lexicon;
  std::unique_ptr<CatalogueCommands> commands;
  std::vector<std::pair<int, std::string>> notices;
};

TEST_F(CatalogueCommandsTest, RandomPickTakesAtMostThirtyAndRepeatsWithinASecond) {
  const std::string ten = gbk::Left(fifty, 20);
  const auto a = commands->RandomPick(ten, 1700000000).value();
  EXPECT_EQ(Lines(a), 10u);
  EXPECT_EQ(a, commands->RandomPick(ten, 1700000000).value());
  std::set<std::string> distinct;
  for (auto& l : gbk::Split(a, "\n")) distinct.insert(l);
  EXPECT_EQ(distinct.size(), 11u);  // ten characters and the empty tail
  EXPECT_EQ(Lines(commands->RandomPick(fifty, 1700000000).value()), 30u);
  EXPECT_FALSE(commands->RandomPick("  \n", 1).has_value());
  EXPECT_EQ(notices.back().second, "请先导入文本");
}

TEST_F(CatalogueCommandsTest, ImportsReplaceOrAppendAndRefuseEmptyInput) {
  EXPECT_EQ(commands->ImportClipboard("旧", "  新文本 \n").value(), "新文本");
  commands->appendMode = true;
  EXPECT_EQ(commands->ImportClipboard("旧", "新").value(), "旧\n新");
  EXPECT_FALSE(commands->ImportClipboard("旧", " \n").has_value());
  EXPECT_EQ(notices.back().second, "剪贴板没有文本。");
  WriteFile(dir.path() + "a.txt", "第一行\r\n第二行");
  EXPECT_EQ(commands->ImportFile("旧", dir.path() + "a.txt").value(), "旧\n第一行\n第二行\n");
  EXPECT_FALSE(commands->ImportFile("旧", dir.path() + "missing.txt").has_value());
}

TEST_F(CatalogueCommandsTest, ExportPrefersTheSelection) {
  EXPECT_EQ(commands->Export(" 全文 ", " 选中 ").value(), "选中");
  EXPECT_EQ(commands->Export(" 全文 ", "").value(), "全文");
  EXPECT_EQ(notices.back().second, "已将文本复制到剪贴板。");
  EXPECT_FALSE(commands->Export(" ", "").has_value());
  EXPECT_EQ(notices.back().second, "没有文本可以复制！");
}

TEST_F(CatalogueCommandsTest, SentencesTwoPerPhraseAndLogged) {
  WriteFile(app.paths.sentences, gbk::ToGb18030("一二是数。\n一二三。\n又一二。\n四五。\n"));
  EXPECT_EQ(commands->Sentences("一二\n三\n").value(), "一二是数。\n一二三。\n");
  EXPECT_EQ(ReadFileBytes(app.paths.logFile).value(), "一二\n");
  EXPECT_FALSE(commands->Sentences("三\n四\n").has_value());
  EXPECT_EQ(notices.back().second, "请先导入词组");
}

TEST_F(CatalogueCommandsTest, SaveNeedsTitleAndContent) {
  EXPECT_FALSE(commands->Save(" ", "x").has_value());
  EXPECT_EQ(notices.back().second, "请给文档添加标题！");
  EXPECT_FALSE(commands->Save("t", "\n\t\n").has_value());
  EXPECT_EQ(notices.back().second, "请给文档添加内容！");
  EXPECT_EQ(commands->Save("用户资料库+诗", "床前\n\n明月\n").value(), "用户资料库+诗");
  EXPECT_EQ(app.records->LibraryText("用户资料库+诗"), "床前\n明月");
}

TEST_F(CatalogueCommandsTest, PhraseListsRunAsAJobWithProgress) {
  app.lists.selectedPhrases = {"一二", "二三", "一二三", "三四"};
  commands->phraseCounts = PhraseChoice{{1, 1, 0}};
  auto job = commands->PreparePhraseLists("一三", 1);
  ASSERT_TRUE(job.has_value());
  commands->RunPhraseJob(*job);
  // 一二三 holds the already chosen 一二, so neither character gets a three-character phrase.
  EXPECT_EQ(CatalogueCommands::PhraseJobResult(*job), "一二\n二三\n");
  EXPECT_EQ(notices.back().second, "正在选词，进度:100%");
  EXPECT_FALSE(commands->PreparePhraseLists(" ", 1).has_value());
}

}  // namespace
}  // namespace zintra
