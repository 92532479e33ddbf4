#include "core/reference_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/test_support.h"
#include "core/text_file.h"
#include "core/zintra_app.h"

namespace zintra {
namespace {
namespace fs = std::filesystem;

// A program folder holding a copy of the test profile's reference data.
class ReferenceCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path source = fs::path(ZINTRA_TEST_DATA_DIR) / "Common";
    ASSERT_TRUE(fs::is_directory(source)) << "the test profile is built with the tests: " << source;
    fs::create_directories(dir.path() + "AppData");
    fs::copy(source, common(), fs::copy_options::recursive);
  }
  std::string common() const { return dir.path() + "AppData/Common/"; }
  ReferenceCheck Check(ReferenceScope scope) {
    app.InitCore(dir.path());
    return CheckReferenceData(app.paths, app.lists, scope);
  }

  testing::ScratchFolder dir;
  CZintraApp app;
};

TEST_F(ReferenceCheckTest, TheBuiltDataPasses) {
  const ReferenceCheck all = Check(ReferenceScope::All);
  EXPECT_TRUE(all.ok()) << all.Message();
  EXPECT_EQ(all.Message(), "");
  // The report's figures are what the check holds the stores to.
  const auto report = ReadBuildReport(common() + "BUILD-REPORT.md");
  ASSERT_TRUE(report.count("HanZiCiZu.data"));
  EXPECT_EQ(report.at("HanZiCiZu.data").at("phrases"), static_cast<long long>(app.lists.Phrases().size()));
  EXPECT_EQ(report.at("HanZiInfo.data").at("character records") * 6,
            static_cast<long long>(app.lists.characterRecords.size()));
}

// Every way a reference file can be wrong, for stores and line files, read by the command line
// or only by the window: each is named with the command that rebuilds the data.
TEST_F(ReferenceCheckTest, MissingAndDamagedFilesAreNamedWithTheRebuildCommand) {
  enum Damage { Missing, Empty, Half, Garbage, Folder };
  const std::pair<Damage, const char*> damages[] = {
      {Missing, "missing"}, {Empty, "empty"}, {Half, "half"}, {Garbage, "garbage"}, {Folder, "a folder"}};
  const std::pair<const char*, bool> files[] = {
      {"HanZiCiZu.data", true}, {"HanZiInfo.data", true}, {"SWF.data", false}, {"EngBaseDict.data", false}};
  const std::string pristine = dir.path() + "pristine/";
  fs::copy(common(), pristine, fs::copy_options::recursive);
  for (const auto& [file, lexical] : files) {
    for (const auto& [damage, name] : damages) {
      SCOPED_TRACE(std::string(file) + ", " + name);
      const std::string path = common() + file;
      const std::string bytes = ReadFileBytes(pristine + file).value();
      fs::remove_all(path);
      switch (damage) {
        case Missing: break;
        case Empty: ASSERT_TRUE(WriteFile(path, "")); break;
        case Half: ASSERT_TRUE(WriteFile(path, bytes.substr(0, bytes.size() / 2))); break;
        case Garbage: {
          std::string noise(bytes.size(), '\0');
          std::mt19937 g(11);
          for (auto& b : noise) b = static_cast<char>(g());
          ASSERT_TRUE(WriteFile(path, noise));
          break;
        }
        case Folder: fs::create_directories(path); break;
      }
      const ReferenceCheck all = Check(ReferenceScope::All);
      ASSERT_EQ(all.faults.size(), 1u) << all.Message();
      EXPECT_EQ(all.faults[0].file, file);
      EXPECT_FALSE(all.nothingThere);
      const std::string message = all.Message();
      EXPECT_NE(message.find(file), std::string::npos) << message;
      EXPECT_NE(message.find(dir.path() + "AppData --profile full --force"), std::string::npos) << message;
      EXPECT_NE(all.ShortMessage().find(file), std::string::npos) << all.ShortMessage();
      EXPECT_EQ(Check(ReferenceScope::Lexical).ok(), !lexical);

      fs::remove_all(path);
      fs::copy_file(pristine + file, path);
    }
  }
}

TEST_F(ReferenceCheckTest, NoDataAtAllSaysSoOnce) {
  fs::remove_all(common());
  const ReferenceCheck check = Check(ReferenceScope::All);
  EXPECT_TRUE(check.nothingThere);
  EXPECT_NE(check.Message().find("没有参考数据"), std::string::npos) << check.Message();
  EXPECT_NE(check.Message().find(common()), std::string::npos) << check.Message();
  EXPECT_TRUE(Check(ReferenceScope::Lexical).nothingThere);
}

TEST_F(ReferenceCheckTest, StartUpKeepsOneProblemForTheReferenceDataAndRepairsTheLearnerStores) {
  fs::remove(common() + "SWF.data");
  app.InitCore(dir.path());
  ASSERT_TRUE(WriteFile(app.paths.userTexts, std::string(8192, 'x')));
  ::testing::internal::CaptureStderr();
  app.CheckDataAtStart();
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(app.startupProblems.size(), 2u);
  EXPECT_NE(app.startupProblems[0].notice.find("UserTxtDbFile.data"), std::string::npos);
  EXPECT_NE(app.startupProblems[1].notice.find("SWF.data"), std::string::npos);
  for (const auto& p : app.startupProblems) EXPECT_NE(err.find(p.detail), std::string::npos) << err;
}

// A store that stops answering during the run is told to the learner once, not per picture.
TEST_F(ReferenceCheckTest, AStoreThatStopsAnsweringIsANotice) {
  app.InitCore(dir.path());
  std::vector<std::string> notices;
  app.SetNoticeSink([&](int kind, const std::string& text, int) {
    EXPECT_EQ(kind, kNoticeProblem);
    notices.push_back(text);
  });
  const std::string out = app.paths.tempPngFolder + "movie.svg";
  ASSERT_TRUE(app.queries->ExtractPicture("好", out, 1000));
  ASSERT_TRUE(WriteFile(app.paths.movieStore, std::string(8192, 'x')));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(app.queries->ExtractPicture("好", out, 1000));
  EXPECT_FALSE(app.queries->ExtractPicture("我", out, 1000));
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("SWF.data"), std::string::npos) << notices[0];
}

}  // namespace
}  // namespace zintra
