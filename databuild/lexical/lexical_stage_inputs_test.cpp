// Stages read what they are given: a missing data set stops them with a message naming it and
// leaves no store behind; the hand-made lists of data/ reach the files that carry them.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include "core/text_file.h"
#include "lexical/lexical_stages.h"

namespace databuild::lexical {
namespace {

struct Fixture {
  QTemporaryDir out, empty;
  Report report;
  BuildContext ctx;
  Fixture() {
    ctx.profile = Profile::Test;
    ctx.appDataDir = out.path().toStdString() + "/";
    ctx.commonDir = ctx.appDataDir + "Common/";
    std::filesystem::create_directories(ctx.commonDir);
    ctx.npmDir = ZINTRA_DEFAULT_NPM_DIR;
    ctx.repoDataDir = std::string(ZINTRA_SOURCE_DIR) + "/data";
    ctx.unihanDir = "/usr/share/unicode";
    ctx.report = &report;
  }
};

std::string FailureOf(const Stage& stage, const BuildContext& ctx) {
  try {
    stage.run(ctx);
  } catch (const BuildError& e) {
    return e.message;
  }
  return {};
}

TEST(LexicalMissingSource, NpmDataSetIsNamedAndNoStoreIsLeft) {
  Fixture f;
  f.ctx.npmDir = f.empty.path().toStdString();
  const std::string message = FailureOf(PhrasesStage(), f.ctx);
  EXPECT_NE(message.find("@pinyin-pro/data"), std::string::npos) << message;
  EXPECT_FALSE(std::filesystem::exists(f.ctx.commonDir + "HanZiCiZu.data"));
}

TEST(LexicalMissingSource, UnihanIsNamed) {
  Fixture f;
  f.ctx.unihanDir = f.empty.path().toStdString();
  const std::string message = FailureOf(CharactersStage(), f.ctx);
  EXPECT_NE(message.find("Unihan"), std::string::npos) << message;
  EXPECT_NE(message.find("unicode-data"), std::string::npos) << message;
  EXPECT_FALSE(std::filesystem::exists(f.ctx.commonDir + "HanZiInfo.data"));
}

void WriteList(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The hand-made lists of data/ reach the files that carry them.
TEST(LexicalHandMadeLists, SynonymsComponentNamesAndExampleSentencesAreUsed) {
  Fixture f;
  const std::string data = f.empty.path().toStdString();
  f.ctx.repoDataDir = data;
  std::filesystem::copy_file(std::string(ZINTRA_SOURCE_DIR) + "/data/punctuation.txt", data + "/punctuation.txt");
  WriteList(data + "/synonyms.txt", "# character<TAB>synonyms\n好\t佳,美\n");
  WriteList(data + "/antonyms.txt", "# character<TAB>antonyms\n好\t坏\n大\t小\n");
  WriteList(data + "/component_names.txt", "# component<TAB>name\n氵\t三点水\n");
  WriteList(data + "/example_sentences.txt", "# one sentence a line\n我们一起学习汉字。\n");
  CharactersStage().run(f.ctx);
  PhrasesStage().run(f.ctx);
  TextsStage().run(f.ctx);

  const auto info = zintra::ReadTrimmedLines(f.ctx.commonDir + "HanZiInfo.data").value_or(std::vector<std::string>{});
  const auto hao = std::find(info.begin(), info.end(), "好");
  ASSERT_TRUE(hao != info.end() && (hao - info.begin()) % 6 == 0 && info.end() - hao >= 6);
  EXPECT_EQ(hao[4], "佳,美");
  EXPECT_EQ(hao[5], "坏");

  const auto basic = zintra::ReadTrimmedLines(f.ctx.commonDir + "HanZiBasicCiZu.data").value_or(std::vector<std::string>{});
  ASSERT_GE(basic.size(), 2u);
  EXPECT_EQ(basic[basic.size() - 2], "氵");
  EXPECT_EQ(basic.back(), "三点水");

  const auto sentences = zintra::ReadTrimmedLines(f.ctx.commonDir + "Sentence.data").value_or(std::vector<std::string>{});
  EXPECT_NE(std::find(sentences.begin(), sentences.end(), "我们一起学习汉字。"), sentences.end());
  EXPECT_EQ(f.report.Markdown("x").find("is missing"), std::string::npos) << f.report.Markdown("x");
}

}  // namespace
}  // namespace databuild::lexical
