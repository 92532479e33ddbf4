#include "learning/character_relations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/gbk_text.h"

#include "core/annotation.h"
#include "core/lexicon.h"
#include "learning/relation_page.h"

namespace zintra::learning {
namespace {

using Lines = std::vector<std::string>;

// Distinct characters, as the extraction gives them for a members line.
std::vector<std::string> Distinct(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& ch : gbk::Characters(text))
    if (ch != "," && std::find(out.begin(), out.end(), ch) == out.end()) out.push_back(ch);
  return out;
}

TEST(CharacterRelations, FormsGiveComponentsOnceAndTheirStrokeGroups) {
  const Lines forms = {"好", "女,子", "[1-3][4-6]", "林", "木,木", "[1-4][5-8]", "三", "一,二", "[1][2, 3]"};
  const auto good = FindForm(forms, "好");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->components, (Lines{"女", "子"}));
  EXPECT_EQ(good->groups, (Lines{"1-3", "4-6"}));
  EXPECT_EQ(FindForm(forms, "林")->components, Lines{"木"});
  EXPECT_FALSE(FindForm(forms, "女,子"));  // a components line is no record
  EXPECT_FALSE(FindForm(forms, "人"));

  const std::pair<const char*, std::vector<int>> groups[] = {
      {"1-3", {1, 2, 3}}, {"2, 3", {2, 3}}, {"12", {12}}, {"5-4", {}}, {"x,7", {7}}};
  for (const auto& [group, strokes] : groups) EXPECT_EQ(GroupStrokes(group), strokes) << group;
}

TEST(CharacterRelations, BasicWordsFirstAndAll) {
  const Lines basic = {"好", "良好", "女", "女儿", "好", "好像", "好", "只好"};
  EXPECT_EQ(FirstEntry(basic, "好"), "良好");
  EXPECT_EQ(AllEntries(basic, "好"), "良好#好像#只好");
  EXPECT_EQ(FirstEntry(basic, "子"), "");
  // A single-character first entry gets no "#" after it: only a text longer than two bytes does.
  EXPECT_EQ(AllEntries({"一", "一", "一", "一些"}, "一"), "一一些");
  // Words of the character, then a component's first word that the text lacks.
  EXPECT_EQ(WordsText(basic, "好", {"女", "子"}), "良好#好像#只好#女儿");
  EXPECT_EQ(WordsText({"女", "女儿", "子", "女儿"}, "她", {"女", "子"}), "女儿");
  EXPECT_EQ(RelatedWordsText(basic, {"女", "子"}), "女儿#");
}

TEST(CharacterRelations, RelationGroupByMembersThenByOwnKey) {
  const Lines relations = {"女", "奶,好,她,妈", "子", "孔,好,字", "木", "林,森,木,本"};
  struct Case {
    const char* c;
    const char* key;
    Lines related;
  };
  const Case cases[] = {
      {"好", "女", {"奶", "她", "妈"}},  // the first group that holds it
      {"字", "子", {"孔", "好"}},
      {"木", "木", {"林", "森", "本"}},  // a member of its own group
      {"子", "子", {"孔", "好", "字"}},  // a key and in no members line: its own key
      {"人", "", {}},
  };
  for (const Case& c : cases) {
    const RelationGroup g = FindRelationGroup(relations, c.c, Distinct);
    EXPECT_EQ(g.key, c.key) << c.c;
    EXPECT_EQ(g.related, c.related) << c.c;
  }
}

TEST(CharacterRelations, InformationLine) {
  const Lines records = {"好", "hǎo,hào", "女", "6", "美", "坏", "人", "rén", "人", "2", "", "",
                         "大", "dà", "大", "3", "", "小*儿"};
  EXPECT_EQ(InformationLine(records, "好"), "拼音:hǎo,hào 部首:女 笔画:6\n近义:美 反义:坏");
  EXPECT_EQ(InformationLine(records, "人"), "拼音:rén 部首:人 笔画:2\n");
  EXPECT_EQ(InformationLine(records, "大"), "拼音:dà 部首:大 笔画:3\n反义:小 儿");
  EXPECT_EQ(InformationLine(records, "我"), "");
}

// A small lexicon: 良好 and 好像 are phrases, the rest single characters.
class RelationPageTest : public ::testing::Test {
 protected:
  RelationPageTest()
      : lexicon({"良好", "好像", "女儿"}, {"liáng hǎo", "hǎo xiàng", "nǚ ér"},
                {"好", "hǎo,hào", "女", "6", "", "", "女", "nǚ", "女", "3", "", "", "子", "zǐ", "子", "3", "", "",
                 "奶", "nǎi", "女", "5", "", "", "良", "liáng", "艮", "7", "", "", "像", "xiàng", "亻", "13", "", "",
                 "儿", "ér", "儿", "2", "", "", "她", "tā", "女", "6", "", ""}),
        annotator(lexicon, {"，", "。"}) {}

  RelationPlan Plan(const std::string& c, const Lines& basic) {
    const RelationLists lists{forms, relations, basic, selected};
    return PlanRelations(lists, annotator, Distinct, c);
  }

  Lines forms = {"好", "女,子", "[1-3][4-6]"};
  Lines relations = {"女", "奶,好,她"};
  Lines selected;
  Lexicon lexicon;
  Annotator annotator;
};

TEST_F(RelationPageTest, WordsAndRelatedWordsLineUpCellByCell) {
  const RelationPlan plan = Plan("好", {"好", "良好", "好", "好像", "女", "女儿", "奶", "奶", "她", "她"});
  ASSERT_EQ(plan.outcome, RelationPlan::Outcome::Page);
  EXPECT_EQ(plan.words.characters, (Lines{"良", "好", "#", "好", "像", "#", "女", "儿"}));
  EXPECT_EQ(plan.words.syllables, (Lines{"liáng", "hǎo", "#", "hǎo", "xiàng", "#", "nǚ", "ér"}));
  EXPECT_EQ(plan.related, (Lines{"奶", "她"}));
  EXPECT_EQ(plan.relatedLines.characters, (Lines{"奶", "#", "她"}));
  EXPECT_EQ(plan.spokenText, "良好#好像#女儿。奶#她");

  // No words: the blank page, nothing spoken after the character.
  EXPECT_EQ(Plan("好", {}).outcome, RelationPlan::Outcome::NoWords);
  // A word with a character that has no reading cannot line up.
  EXPECT_EQ(Plan("好", {"好", "好鸟"}).outcome, RelationPlan::Outcome::Mismatch);
}

TEST_F(RelationPageTest, PageRowsOfTwelveAndOnlyExplainedPhrases) {
  RelationPlan plan;
  plan.character = "好";
  for (int i = 0; i < 14; ++i) {  // 14 word cells: a full row and a row of two
    plan.words.characters.push_back(i == 2 ? "#" : "好");
    plan.words.syllables.push_back(i == 2 ? "#" : "hǎo");
  }
  plan.relatedLines.characters = {"奶", "#", "她"};
  plan.relatedLines.syllables = {"nǎi", "#", "tā"};
  selected = {"好好学习", "好人", "好的", "美好", "好像", "你好吗"};
  const PhraseExplainer explain = [](const std::string& p) {
    return p == "好的" ? PhraseEntry{"hǎo de", ""} : PhraseEntry{"r(" + p + ")", "e(" + p + ")"};
  };
  const Lines page = RelationPageLines(plan, 850, selected, explain);  // w = 50, cells 100px
  auto count = [&](const std::string& needle) {
    return std::count_if(page.begin(), page.end(), [&](const std::string& l) { return l.find(needle) != std::string::npos; });
  };
  EXPECT_EQ(count("BasicPinYin"), 13);
  EXPECT_EQ(count("BasicHanZi"), 13);
  EXPECT_EQ(count(R"(<td><img src=".\png\BasicHanZi13.png" width=100px  height= 100px/></td>)"), 1);
  EXPECT_EQ(count(R"(<img src=".\BlankDarkBlue.png" width=5px height= 100px/>)"), 1);  // the "#" cell
  EXPECT_EQ(count(R"(<img src=".\BlankDarkBlue.png" width=5px  height= 100px />)"), 2);  // row ends
  // The three related cells stay on the last row pair, with one spacer behind them.
  EXPECT_EQ(count(R"(<td><img src=".\png\HanZiTempNo.png")"), 0);
  EXPECT_EQ(count(R"(<td><img src=".\png\HanZi2.png" width=100px  height=100px /></td>)"), 1);
  EXPECT_EQ(count(R"(<img src=".\BlankDarkBlue.png" width=5px  height=100px />)"), 2);

  // Two-character phrases first, then three, then four; the unexplained one is left out.
  std::vector<std::string> phrases;
  for (const std::string& l : page)
    if (const auto at = l.find("<strong>"); at != std::string::npos)
      phrases.push_back(l.substr(at + 8, l.find("</strong>") - at - 8));
  EXPECT_EQ(phrases, (Lines{"好人", "美好", "好像", "你好吗", "好好学习"}));
  EXPECT_EQ(count(R"x(<strong>好人</strong></font><font face="微软雅黑" color="RGB(0,0,0)" size=6>(r(好人))</font>:e(好人))x"), 1);
}

}  // namespace
}  // namespace zintra::learning
