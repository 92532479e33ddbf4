#include "core/lexicon_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "core/annotation.h"
#include "core/shared_lexicon.h"
#include "core/test_support.h"
#include "core/text_file.h"
#include "core/zintra_app.h"

namespace zintra {
namespace {

namespace fs = std::filesystem;

// A program folder holding the test profile's lexicon and the three stores it is made from.
struct ProgramFolder {
  testing::ScratchFolder dir;
  PathTable paths;
  ProgramFolder() {
    paths = PathTable::For(dir.path());
    fs::create_directories(paths.commonFolder);
    for (const char* name : {"HanZiCiZu.data", "HanZiInfo.data", "BiaoDianFuHao.data", "Lexicon.bin"})
      fs::copy_file(std::string(ZINTRA_TEST_DATA_DIR) + "/Common/" + name, paths.commonFolder + name);
    // Copies get new times; a file rewritten from them makes every look below a quick one.
    WriteLexiconFile(paths.lexiconFile, BuildLexiconFromStores(paths));
  }
  std::string File() const { return ReadFileBytes(paths.lexiconFile).value_or(""); }
  void SetFile(const std::string& bytes) const { ASSERT_TRUE(WriteFile(paths.lexiconFile, bytes)); }
};

struct Damage {
  const char* name;
  void (*apply)(const ProgramFolder&);
  LexiconFileState state;
  const char* notice;  // what the learner is told
};

const Damage kDamages[] = {
    {"missing", [](const ProgramFolder& p) { fs::remove(p.paths.lexiconFile); }, LexiconFileState::Missing,
     "预制词库文件不存在，改从词库数据重建（启动会慢一些）。"},
    {"one byte changed",
     [](const ProgramFolder& p) {
       std::string b = p.File();
       b[b.size() / 2] ^= 0x20;
       p.SetFile(b);
     },
     LexiconFileState::Damaged, "预制词库文件已损坏，改从词库数据重建（启动会慢一些）。"},
    {"cut short", [](const ProgramFolder& p) { p.SetFile(p.File().substr(0, p.File().size() / 3)); },
     LexiconFileState::Damaged, "预制词库文件已损坏，改从词库数据重建（启动会慢一些）。"},
    {"empty", [](const ProgramFolder& p) { p.SetFile(""); }, LexiconFileState::Damaged,
     "预制词库文件已损坏，改从词库数据重建（启动会慢一些）。"},
    {"another format version",
     [](const ProgramFolder& p) {
       std::string b = p.File();
       b[8] = static_cast<char>(b[8] + 1);  // the version follows the eight-byte magic
       p.SetFile(b);
     },
     LexiconFileState::OtherVersion, "预制词库文件的格式版本不符，改从词库数据重建（启动会慢一些）。"},
    {"punctuation store changed",
     [](const ProgramFolder& p) {
       std::string marks = ReadFileBytes(p.paths.punctuation).value();
       ASSERT_TRUE(WriteFile(p.paths.punctuation, marks + "\xA1\xEF\n"));  // "§" in GB18030
     },
     LexiconFileState::Stale, "预制词库文件比词库数据旧，改从词库数据重建（启动会慢一些）。"},
    {"phrase store replaced",
     [](const ProgramFolder& p) {
       Store s = Store::Open(p.paths.phraseStore, false);
       ASSERT_EQ(s.Run("delete from tablename where rowid in (select rowid from tablename limit 3)"), SQLITE_OK);
     },
     LexiconFileState::Stale, "预制词库文件比词库数据旧，改从词库数据重建（启动会慢一些）。"},
};

TEST(LexiconFile, ACurrentFileIsMappedAsItIsAndAgreesWithTheStores) {
  ProgramFolder p;
  const LexiconFile file = OpenLexiconFile(p.paths);
  ASSERT_EQ(file.state, LexiconFileState::Ready);
  const Lexicon built = BuildLexiconFromStores(p.paths);
  EXPECT_EQ(file.lexicon.image(), built.image());
  EXPECT_GT(file.lexicon.phraseCount(), 100u);
  // A store that only got a new time is current by its content.
  struct timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
  ASSERT_EQ(utimensat(AT_FDCWD, p.paths.characterInfo.c_str(), times, 0), 0);
  EXPECT_EQ(OpenLexiconFile(p.paths).state, LexiconFileState::Ready);

  // The window's start takes the lists and the lexicon from the file, and says nothing.
  CZintraApp app;
  std::vector<std::string> notices;
  app.SetNoticeSink([&](int, const std::string& text, int) { notices.push_back(text); });
  app.InitCore(p.dir.path());
  EXPECT_TRUE(notices.empty());
  ASSERT_TRUE(app.lists.prebuiltLexicon);
  ReferenceLists fromStores;
  LoadPhraseDictionary(p.paths.phraseStore, fromStores.phrases, fromStores.phraseReadings);
  LoadLines(p.paths.characterInfo, fromStores.characterRecords);
  LoadLines(p.paths.punctuation, fromStores.punctuation);
  EXPECT_TRUE(app.lists.phrases.empty());  // made on demand only
  EXPECT_EQ(app.lists.Phrases(), fromStores.phrases);
  EXPECT_EQ(app.lists.PhraseReadings(), fromStores.phraseReadings);
  EXPECT_EQ(app.lists.characterRecords, fromStores.characterRecords);
  EXPECT_EQ(app.lists.punctuation, fromStores.punctuation);
  SharedLexicon shared;
  shared.Start(app.lists);
  EXPECT_EQ(shared.Get().image().data(), app.lists.prebuiltLexicon->image().data());  // the mapping itself
}

TEST(LexiconFile, AnUnusableFileIsToldOnceAndRebuiltFromTheStores) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    ProgramFolder p;
    d.apply(p);
    EXPECT_EQ(OpenLexiconFile(p.paths).state, d.state);

    // The window: one notice, in the window and on standard error; the lists come from the
    // stores, and the lexicon built from them is written back for the next start.
    CZintraApp app;
    std::vector<std::pair<int, std::string>> notices;
    app.SetNoticeSink([&](int kind, const std::string& text, int) { notices.emplace_back(kind, text); });
    ::testing::internal::CaptureStderr();
    app.InitCore(p.dir.path());
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(notices, (std::vector<std::pair<int, std::string>>{{kNoticeProblem, d.notice}}));
    EXPECT_EQ(err, std::string("zintra: ") + d.notice + "\n");
    EXPECT_FALSE(app.lists.prebuiltLexicon);
    const Lexicon expected = BuildLexiconFromStores(p.paths);
    EXPECT_EQ(app.lists.punctuation, expected.punctuation().ToVector());
    SharedLexicon shared;
    shared.Start(app.lists);
    EXPECT_EQ(shared.Get().image(), expected.image());
    const LexiconFile again = OpenLexiconFile(p.paths);
    ASSERT_EQ(again.state, LexiconFileState::Ready);
    EXPECT_EQ(again.lexicon.image(), expected.image());

    // The command line: the same once more after damaging the rewritten file.
    d.apply(p);
    std::vector<std::string> said;
    const Lexicon loaded = LoadLexicon(p.paths, [&](int, const std::string& text, int) { said.push_back(text); });
    EXPECT_EQ(said, (std::vector<std::string>{d.notice}));
    EXPECT_EQ(loaded.image(), BuildLexiconFromStores(p.paths).image());
    EXPECT_EQ(OpenLexiconFile(p.paths).state, LexiconFileState::Ready);
  }
}

TEST(LexiconFile, NoReferenceDataAtAllIsNotABrokenLexicon) {
  testing::ScratchFolder dir;
  CZintraApp app;
  std::vector<std::string> notices;
  app.SetNoticeSink([&](int, const std::string& text, int) { notices.push_back(text); });
  app.InitCore(dir.path());
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(FileExists(app.paths.lexiconFile));
}

TEST(LexiconFile, RandomDamageIsAlwaysRefusedNeverRead) {
  ProgramFolder p;
  const std::string good = p.File();
  std::mt19937 rng(42);
  for (int i = 0; i < 150; ++i) {
    std::string bad = good;
    if (i % 3 == 0) bad.resize(rng() % good.size());
    for (int k = 0, n = 1 + static_cast<int>(rng() % 4); k < n && !bad.empty(); ++k)
      bad[rng() % bad.size()] ^= static_cast<char>(1 + rng() % 255);
    p.SetFile(bad);
    const LexiconFile f = OpenLexiconFile(p.paths);
    EXPECT_NE(f.state, LexiconFileState::Ready) << i;
    EXPECT_EQ(f.lexicon.phraseCount(), 0u);
  }
}

}  // namespace
}  // namespace zintra
