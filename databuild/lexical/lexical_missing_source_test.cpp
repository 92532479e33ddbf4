// A missing data set stops a stage with a message naming it, and leaves no store behind.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>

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

}  // namespace
}  // namespace databuild::lexical
