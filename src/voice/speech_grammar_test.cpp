#include "voice/speech_grammar.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace zintra::voice {
namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
  return out;
}

class GrammarFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zintra-grammar-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir;
};

TEST_F(GrammarFiles, RepeatedAndEmptyLinesGiveOneRule) {
  const std::string list = Write("list.txt", "大\n 大 \n\n\t\n");
  const std::string xml = (dir / "CmdCtrl.xml").string();
  ASSERT_TRUE(BuildCommandGrammar(list, xml));
  EXPECT_EQ(Read("CmdCtrl.xml"),
            "<?xml version=\"1.0\"?>\n<GRAMMAR LANGID = \"804\">\n<DEFINE>\n<ID NAME = \"CMD0\" VAL=\"0\"/>\n"
            "</DEFINE>\n<RULE NAME =\"CMD0\" ID = \"CMD0\" TOPLEVEL = \"ACTIVE\">\n<L><P>大</P></L></RULE>\n"
            "</GRAMMAR>\n");
  EXPECT_EQ(GrammarWords(xml), std::vector<std::string>{"大"});
}

TEST_F(GrammarFiles, WordsKeepTheirOrderAndMarkupCharactersAreEscaped) {
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> expectedInFile;
  } cases[] = {
      {{"大", "小"}, {"<ID NAME = \"CMD0\" VAL=\"0\"/>\n<ID NAME = \"CMD1\" VAL=\"1\"/>", "<P>大</P>", "<P>小</P>"}},
      {{"R&D", "a<b", "\"引号\""}, {"<P>R&amp;D</P>", "<P>a&lt;b</P>", "<P>&quot;引号&quot;</P>"}},
  };
  for (const auto& c : cases) {
    const std::string list = (dir / "list.txt").string();
    ASSERT_TRUE(WriteWordList(list, c.words));
    const std::string xml = (dir / "CmdCtrl.xml").string();
    ASSERT_TRUE(BuildCommandGrammar(list, xml));
    const std::string text = Read("CmdCtrl.xml");
    std::size_t last = 0;
    for (const auto& piece : c.expectedInFile) {
      const std::size_t at = text.find(piece, last);
      ASSERT_NE(at, std::string::npos) << piece << " in order in\n" << text;
      last = at;
    }
    EXPECT_EQ(GrammarWords(xml), c.words) << "read back unescaped";
    EXPECT_EQ(text.find("R&D"), std::string::npos);
  }
}

TEST_F(GrammarFiles, AMissingListLeavesTheOldGrammar) {
  const std::string xml = Write("CmdCtrl.xml", CommandGrammarXml({"旧"}));
  EXPECT_FALSE(BuildCommandGrammar((dir / "none.txt").string(), xml));
  EXPECT_EQ(GrammarWords(xml), std::vector<std::string>{"旧"});
  EXPECT_TRUE(GrammarWords((dir / "none.xml").string()).empty());
}

TEST(PinyinPhones, SyllablesInTheEnglishPhoneSet) {
  const struct {
    const char* syllable;
    const char* phones;
  } cases[] = {
      {"dà", "D AA"},          {"zhōng", "JH UH NG"},  {"guó", "G W AO"},    {"xiè", "SH IY EH"},
      {"jū", "JH IY UW"},      {"lǜ", "L Y UW"},       {"lv4", "L Y UW"},    {"nu:3", "N Y UW"},
      {"yī", "IY"},            {"yuè", "Y UW EH"},     {"yǒu", "Y OW"},      {"wǒ", "W AO"},
      {"wèi", "W EY"},         {"shì", "SH ER"},       {"zì", "Z IH"},       {"cài", "T S AY"},
      {"liù", "L Y OW"},       {"duì", "D W EY"},      {"lùn", "L W AH N"},  {"quán", "CH IY UW EH N"},
      {"ér", "ER"},            {"ǹg", "AH NG"},        {"Bā", "B AA"},       {"xué", "SH IY UW EH"},
      // Not pinyin.
      {"", ""},                {"qa", ""},             {"bx", ""},           {"大", ""},
      {"ma5x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Joined(PinyinPhones(c.syllable)), c.phones) << c.syllable;
}

TEST(PinyinPhones, AReadingTakesTheFirstOfSeveralAndFailsWhole) {
  EXPECT_EQ(Joined(ReadingPhones(" dà jiā hǎo,hào")), "D AA JH IY AA HH AW");
  EXPECT_EQ(Joined(ReadingPhones("hǎo*hào")), "HH AW");
  EXPECT_TRUE(ReadingPhones("dà ?").empty());
  EXPECT_TRUE(ReadingPhones("  ").empty());
}

TEST(DecoderGrammar, WordsWithoutAReadingAreLeftOut) {
  const std::map<std::string, std::string> readings = {{"大", "dà"}, {"R&D", ""}, {"中国", "zhōng guó"}};
  const auto g = MakeDecoderGrammar({"大", "R&D", "中国"}, [&](const std::string& w) { return readings.at(w); });
  EXPECT_EQ(g.included, (std::vector<int>{0, 2}));
  EXPECT_EQ(g.dictionary, "w0 D AA\nw2 JH UH NG G W AO\n");
  EXPECT_NE(g.jsgf.find("public <utterance> = w0 | w2;"), std::string::npos) << g.jsgf;
  EXPECT_TRUE(MakeDecoderGrammar({"R&D"}, [&](const std::string& w) { return readings.at(w); }).jsgf.empty());
}

}  // namespace
}  // namespace zintra::voice
