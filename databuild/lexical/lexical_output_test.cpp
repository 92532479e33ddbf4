// Invariants of the lexical files of the builder's test profile, as the program reads them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/gbk_text.h"
#include "core/reference_lists.h"
#include "core/store.h"
#include "core/text_file.h"
#include "lexical/pinyin.h"

namespace databuild::lexical {
namespace {

namespace gbk = zintra::gbk;

const std::string kCommon = std::string(ZINTRA_TEST_DATA_DIR) + "/Common/";

std::vector<std::string> Lines(const std::string& file) {
  auto lines = zintra::ReadTrimmedLines(kCommon + file);
  EXPECT_TRUE(lines.has_value()) << file << " is missing";
  return lines.value_or(std::vector<std::string>{});
}

bool IsPercentForm(const std::string& s) {
  if (s.empty() || s.size() % 3) return false;
  for (std::size_t i = 0; i < s.size(); i += 3)
    if (s[i] != '%' || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) || !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
      return false;
  return true;
}

std::string PercentDecode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i + 2 < s.size(); i += 3) out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
  return out;
}

std::map<std::string, std::vector<std::string>> CharacterRecords() {
  const auto lines = Lines("HanZiInfo.data");
  std::map<std::string, std::vector<std::string>> out;
  for (std::size_t i = 0; i + 5 < lines.size(); i += 6) out[lines[i]] = {lines.begin() + static_cast<long>(i), lines.begin() + static_cast<long>(i) + 6};
  return out;
}

TEST(LexicalOutput, CharacterRecordsHaveSixLinesAndToneMarkedReadings) {
  const auto lines = Lines("HanZiInfo.data");
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(lines.size() % 6, 0u);
  const auto records = CharacterRecords();
  for (const auto& [ch, rec] : records) {
    EXPECT_EQ(gbk::Characters(ch).size(), 1u) << ch;
    const auto readings = gbk::Split(rec[1], ",");
    EXPECT_FALSE(rec[1].empty()) << ch;
    for (const auto& r : readings) EXPECT_TRUE(pinyin::IsMarkedSyllable(r)) << ch << " " << rec[1];
    EXPECT_EQ(std::set<std::string>(readings.begin(), readings.end()).size(), readings.size()) << ch;
    EXPECT_FALSE(rec[2].empty()) << ch << " has no radical";
    EXPECT_GT(std::atoi(rec[3].c_str()), 0) << ch;
  }
  // Polyphonic characters list every reading, the most common first.
  ASSERT_TRUE(records.count("行") && records.count("好") && records.count("长"));
  EXPECT_EQ(gbk::Split(records.at("行")[1], ",").front(), "xíng");
  EXPECT_TRUE(gbk::Contains(records.at("行")[1], "háng"));
  EXPECT_EQ(records.at("好")[1].rfind("hǎo,", 0), 0u) << records.at("好")[1];
  EXPECT_TRUE(gbk::Contains(records.at("长")[1], "zhǎng"));
  EXPECT_EQ(records.at("好")[3], "6");
  EXPECT_EQ(records.at("好")[2], "女");
}

TEST(LexicalOutput, PhraseAndReadingListsAreParallelWithOneSyllablePerCharacter) {
  std::vector<std::string> phrases, readings;
  zintra::LoadPhraseDictionary(kCommon + "HanZiCiZu.data", phrases, readings);
  ASSERT_GT(phrases.size(), 50u);
  ASSERT_EQ(phrases.size(), readings.size());
  const auto records = CharacterRecords();
  std::size_t previous = 100;
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    const auto chars = gbk::Characters(phrases[i]);
    const auto syllables = gbk::Split(readings[i], " ");
    ASSERT_EQ(chars.size(), syllables.size()) << phrases[i] << " [" << readings[i] << "]";
    EXPECT_GE(chars.size(), 2u) << phrases[i];
    for (const auto& s : syllables) EXPECT_TRUE(pinyin::IsMarkedSyllable(s)) << phrases[i] << " " << readings[i];
    for (const auto& ch : chars) EXPECT_TRUE(records.count(ch)) << phrases[i] << ": " << ch << " has no record";
    EXPECT_LE(chars.size(), previous) << "longest phrase first";
    previous = chars.size();
  }
  // The stored row: reading in brackets, an explanation or "暂无解释", the length in characters.
  const auto store = zintra::Store::Open(kCommon + "HanZiCiZu.data", false);
  ASSERT_TRUE(store);
  const auto row = store.Query("select * from tablename where strkeyword = ?", {std::string("中国")});
  ASSERT_TRUE(row && row->rows == 1);
  EXPECT_EQ(row->Cell(0, 1), "[zhōng guó]");
  EXPECT_FALSE(row->Cell(0, 2).empty());
  EXPECT_EQ(row->Cell(0, 3), "2");
  const auto bad = store.Query("select count(*) from tablename where strexplain = '' or ilength < 2");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->Cell(0, 0), "0");
}

TEST(LexicalOutput, SelectedPhrasesAreCommonDictionaryPhrases) {
  std::vector<std::string> phrases, readings;
  zintra::LoadPhraseDictionary(kCommon + "HanZiCiZu.data", phrases, readings);
  const std::set<std::string> dictionary(phrases.begin(), phrases.end());
  const auto selected = Lines("HanZiSelectedCiZu.data");
  ASSERT_FALSE(selected.empty());
  for (const auto& p : selected) {
    const auto n = gbk::Characters(p).size();
    EXPECT_TRUE(n >= 2 && n <= 4) << p;
    EXPECT_TRUE(dictionary.count(p)) << p;
  }
  EXPECT_EQ(std::set<std::string>(selected.begin(), selected.end()).size(), selected.size());
}

TEST(LexicalOutput, LevelsAreOneToNineForEveryCharacter) {
  const auto store = zintra::Store::Open(kCommon + "HanZiLevel.data", false);
  ASSERT_TRUE(store);
  const auto rows = store.Query("select strkeyword, ilevel from tablename");
  ASSERT_TRUE(rows);
  const auto records = CharacterRecords();
  EXPECT_EQ(static_cast<std::size_t>(rows->rows), records.size());
  std::map<std::string, int> level;
  for (int r = 0; r < rows->rows; ++r) {
    const int l = std::atoi(rows->Cell(r, 1).c_str());
    EXPECT_TRUE(l >= 1 && l <= 9) << rows->Cell(r, 0) << " " << l;
    EXPECT_TRUE(records.count(rows->Cell(r, 0)));
    level[rows->Cell(r, 0)] = l;
  }
  EXPECT_EQ(level["的"], 1);
  EXPECT_LE(level["的"], level["森"]);
}

TEST(LexicalOutput, PairFilesAlternateKeyAndEntry) {
  for (const char* f : {"Idiom.data", "SamePronoHanZi.data", "PinYinConfuse.data", "HanZiBasicCiZu.data"})
    EXPECT_EQ(Lines(f).size() % 2, 0u) << f;

  const auto idioms = Lines("Idiom.data");
  std::size_t fourCharacter = 0, sayings = 0;
  for (std::size_t i = 0; i + 1 < idioms.size(); i += 2) {
    const std::string& e = idioms[i];
    ASSERT_FALSE(e.empty());
    if (gbk::Width(e) == 8) {
      ++fourCharacter;
    } else {
      ASSERT_TRUE(gbk::ContainsAfterStart(e, "，")) << e;
      const auto halves = gbk::Split(e, "，");
      EXPECT_EQ(halves.size(), 2u) << e;
      ++sayings;
    }
  }
  EXPECT_GE(fourCharacter, 10u);
  EXPECT_GE(sayings, 10u);

  const auto records = CharacterRecords();
  const auto same = Lines("SamePronoHanZi.data");
  for (std::size_t i = 0; i + 1 < same.size(); i += 2)
    for (const auto& ch : gbk::Split(same[i + 1], ","))
      EXPECT_TRUE(gbk::Contains(records.at(ch)[1], same[i])) << ch << " does not read " << same[i];

  const auto confuse = Lines("PinYinConfuse.data");
  for (std::size_t i = 0; i + 1 < confuse.size(); i += 2) {
    EXPECT_TRUE(pinyin::IsMarkedSyllable(confuse[i])) << confuse[i];
    for (const auto& s : gbk::Split(confuse[i + 1], ",")) {
      if (s.empty()) continue;
      EXPECT_TRUE(pinyin::IsMarkedSyllable(s)) << s;
      EXPECT_NE(s, confuse[i]);
    }
  }

  // A component's name ("一" is named 横) need not hold the component; every word must.
  std::set<std::pair<std::string, std::string>> componentNames;
  if (auto names = zintra::ReadFileBytes(std::string(ZINTRA_SOURCE_DIR) + "/data/component_names.txt")) {
    for (const auto& line : gbk::Split(*names, "\n")) {
      const auto tab = line.find('\t');
      if (tab != std::string::npos) componentNames.emplace(gbk::Trim(line.substr(0, tab)), gbk::Trim(line.substr(tab + 1)));
    }
  }
  const auto basic = Lines("HanZiBasicCiZu.data");
  for (std::size_t i = 0; i + 1 < basic.size(); i += 2) {
    if (!records.count(basic[i]) || componentNames.count({basic[i], basic[i + 1]})) continue;
    EXPECT_TRUE(gbk::Contains(basic[i + 1], basic[i])) << basic[i] << ": " << basic[i + 1];
  }
}

TEST(LexicalOutput, ChainBlocksChainTheirWords) {
  for (const auto& [file, length] : {std::pair<const char*, std::size_t>{"HanZiJieLong2.data", 2}, {"HanZiJieLong4.data", 4}}) {
    const auto lines = Lines(file);
    ASSERT_FALSE(lines.empty()) << file;
    EXPECT_EQ(lines.back(), "***") << file;
    std::string previous;
    for (const auto& w : lines) {
      if (w == "***") {
        previous.clear();
        continue;
      }
      const auto chars = gbk::Characters(w);
      EXPECT_EQ(chars.size(), length) << file << " " << w;
      if (!previous.empty()) EXPECT_EQ(gbk::Characters(previous).back(), chars.front()) << previous << " -> " << w;
      previous = w;
    }
  }
}

TEST(LexicalOutput, UrlTableDecodesToEveryCharacter) {
  const auto records = CharacterRecords();
  std::set<std::string> decoded;
  for (const auto& line : Lines("UTF8Url.data")) {
    const auto at = line.find("  ");
    ASSERT_NE(at, std::string::npos) << line;
    const std::string encoded = gbk::Trim(line.substr(0, at)), text = gbk::Trim(line.substr(at + 2));
    ASSERT_TRUE(IsPercentForm(encoded)) << line;
    EXPECT_EQ(PercentDecode(encoded), text);
    decoded.insert(text);
  }
  for (const auto& [ch, rec] : records) EXPECT_TRUE(decoded.count(ch)) << ch;
}

TEST(LexicalOutput, LibraryTitlesArePathsAndSyllabusEntriesNameOneCharacterOfTheirBand) {
  const auto store = zintra::Store::Open(kCommon + "MainText.data", false);
  ASSERT_TRUE(store);
  const auto rows = store.Query("select strkeyword, strcontent, displayno from tablename order by displayno");
  ASSERT_TRUE(rows);
  ASSERT_GT(rows->rows, 5);
  const auto levels = zintra::Store::Open(kCommon + "HanZiLevel.data", false);
  std::set<std::string> titles, tops;
  const std::vector<std::string> grades = {"一年级", "二年级", "三年级", "四年级", "五年级", "六年级"};
  int syllabus = 0;
  for (int r = 0; r < rows->rows; ++r) {
    const std::string& title = rows->Cell(r, 0);
    EXPECT_TRUE(gbk::ContainsAfterStart(title, "+")) << title;
    EXPECT_TRUE(titles.insert(title).second) << "duplicate title " << title;
    // Only the record lists take their text from the learner's stores.
    if (title.rfind("用户数据+", 0) != 0) EXPECT_FALSE(gbk::Trim(rows->Cell(r, 1)).empty()) << title;
    EXPECT_EQ(rows->Cell(r, 2), std::to_string(r + 1));
    tops.insert(title.substr(0, title.find('+')));
    if (title.rfind("大纲要求会写汉字+", 0) == 0) {
      ++syllabus;
      const std::string grade = title.substr(std::string("大纲要求会写汉字+").size());
      const auto g = std::find(grades.begin(), grades.end(), grade);
      ASSERT_NE(g, grades.end()) << title;
      EXPECT_EQ(gbk::Width(rows->Cell(r, 1)), 2u) << "one character";
      const auto l = levels.Query("select ilevel from tablename where strkeyword = ?", {rows->Cell(r, 1)});
      ASSERT_TRUE(l && l->rows == 1);
      EXPECT_EQ(l->Cell(0, 0), std::to_string(g - grades.begin() + 1)) << title;
    }
  }
  EXPECT_GE(syllabus, 1);
  for (const char* top : {"蒙学经典", "唐诗三百首", "论语", "诗经", "大纲要求会写汉字"}) EXPECT_TRUE(tops.count(top)) << top;
  EXPECT_TRUE(titles.count("蒙学经典+三字经"));
}

TEST(LexicalOutput, SentencesPunctuationAndEnglish) {
  const auto sentences = Lines("Sentence.data");
  ASSERT_FALSE(sentences.empty());
  for (const auto& s : sentences) EXPECT_GE(gbk::Characters(s).size(), 4u) << s;

  const auto marks = Lines("BiaoDianFuHao.data");
  const std::set<std::string> set(marks.begin(), marks.end());
  for (const char* m : {"。", "，", "？", "！", "、", "“", ".", "?"}) EXPECT_TRUE(set.count(m)) << m;
  for (const char* m : {",", "#", "&", ""}) EXPECT_FALSE(set.count(m)) << "'" << m << "' must not be a mark";

  const auto dict = zintra::Store::Open(kCommon + "EngBaseDict.data", false);
  ASSERT_TRUE(dict);
  const auto cat = dict.Query("select detailtxt from oxford7 where keyword = ?", {std::string("cat")});
  ASSERT_TRUE(cat && cat->rows == 1);
  EXPECT_EQ(cat->Cell(0, 0).rfind("n.\\n1. ", 0), 0u) << cat->Cell(0, 0).substr(0, 80);
  EXPECT_EQ(cat->Cell(0, 0).find('\n'), std::string::npos) << "line marks are backslash-n";
  const auto apostrophes = dict.Query("select count(*) from oxford7 where keyword like '%''%' or detailtxt like '%''%'");
  ASSERT_TRUE(apostrophes);
  EXPECT_EQ(apostrophes->Cell(0, 0), "0");
  const auto clock = dict.Query("select count(*) from oxford7 where keyword = ?", {std::string("o*clock")});
  ASSERT_TRUE(clock);
  EXPECT_EQ(clock->Cell(0, 0), "1");
}

}  // namespace
}  // namespace databuild::lexical
