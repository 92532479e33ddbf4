// The reading view's and the dictionary window's small rules.
#include <gtest/gtest.h>

#include "core/gbk_text.h"
#include "core/test_support.h"
#include "core/text_file.h"
#include "reading/font_size_rule.h"
#include "reading/lookup_placement.h"
#include "reading/online_dictionary.h"
#include "reading/selection_word.h"

namespace zintra::reading {
namespace {

TEST(FontSizeRule, AcceptsSizesAndRefusesWithTheCurrentSizeBack) {
  struct Case {
    const char* text;
    int current;
    bool refused;
    const char* combo;  // when refused
    int height;         // when applied, else 0
    int size;
  };
  const std::vector<Case> cases = {
      {"10.5", 640, false, "", 210, 10},
      {" 32\t", 210, false, "", 640, 32},
      {"2.5", 640, false, "", 50, 2},
      {"1638", 640, false, "", 32760, 1638},
      {"0", 640, false, "", 0, 0},   // accepted, nothing changes
      {"-5", 640, false, "", 0, 0},  // a negative number counts as 0
      {"2", 640, true, "32", 0, 0},
      {"2", 210, true, "10.5", 0, 0},
      {"2.45", 640, true, "32", 0, 0},  // 49 twips
      {"1638.05", 640, true, "32", 0, 0},
      {"abc", 640, true, "32", 0, 0},
      {"", 640, true, "32", 0, 0},
      {"1e3", 640, true, "32", 0, 0},
      {"1.2.3", 640, true, "32", 0, 0},
      {"99999999999999999999", 640, true, "32", 0, 0},
  };
  for (const auto& c : cases) {
    const FontSizeDecision d = ReadFontSizeText(c.text, c.current);
    EXPECT_EQ(d.refused, c.refused) << c.text;
    if (c.refused) {
      EXPECT_EQ(d.comboText, c.combo) << c.text;
    }
    EXPECT_EQ(d.apply, c.height > 0) << c.text;
    EXPECT_EQ(d.heightTwips, c.height) << c.text;
    EXPECT_EQ(d.fontSize, c.size) << c.text;
  }
  EXPECT_STREQ(kFontSizeRefusal, "The number must be between 1 and 1638.");
}

TEST(SelectionWord, EnglishWordsOnly) {
  struct Case {
    const char* selected;
    const char* word;  // nullptr: no lookup
  };
  for (const Case c : {Case{"(don't)", "don't"}, Case{"don't", "don't"}, Case{"hello\nworld", "hello"},
                       Case{"cats.\r\n", "cats"}, Case{"\"Why?\"", "Why"}, Case{"你好", nullptr},
                       Case{"cat，", nullptr}, Case{"  ", nullptr}, Case{"(\"?!)", nullptr}, Case{"café", nullptr}}) {
    const auto word = EnglishWordFromSelection(c.selected);
    if (c.word) {
      EXPECT_EQ(word.value_or("<none>"), c.word) << c.selected;
    } else {
      EXPECT_FALSE(word) << c.selected;
    }
  }
}

TEST(SelectionWord, PointedCharacterIsOneChineseCharacter) {
  struct Case {
    CaretText caret;
    const char* character;  // nullptr: none
  };
  for (const Case& c : {Case{{"", "", "我"}, "我"},             // the start of the text
                        Case{{"", "我", "们"}, "们"},           // the one after the caret first
                        Case{{"", "们", "。"}, "们"},           // else the one before
                        Case{{"", "，", "a"}, nullptr},         // punctuation and letters are no characters
                        Case{{"", "", ""}, nullptr},
                        Case{{"好", "你", "们"}, "好"},         // a selection of one character
                        Case{{" 好 ", "", ""}, "好"},
                        Case{{"你好", "", "们"}, nullptr},      // of two: no current character
                        Case{{"。", "你", "们"}, nullptr},
                        Case{{"", "", "𠀀"}, "𠀀"}}) {           // outside the basic plane
    const auto character = PointedCharacter(c.caret);
    if (c.character) {
      EXPECT_EQ(character.value_or("<none>"), c.character) << c.caret.selection << "|" << c.caret.before << "|" << c.caret.after;
    } else {
      EXPECT_FALSE(character) << c.caret.selection << "|" << c.caret.before << "|" << c.caret.after;
    }
  }
}

TEST(LookupPlacement, FollowsTheCursorAndTheViewEdges) {
  const ViewRect view{0, 0, 1000, 800};
  // 300 pixels from the right edge: 820 left of that edge. Far from the bottom: below.
  WindowRect r = EnglishLookupPlacement(700, 100, view);
  EXPECT_EQ(r.x, 180);
  EXPECT_EQ(r.y, 130);
  EXPECT_EQ(r.width, 700);
  EXPECT_EQ(r.height, 500);
  r = EnglishLookupPlacement(100, 500, view);
  EXPECT_EQ(r.x, -20);
  EXPECT_EQ(r.y, -30);

  r = ChineseLookupPlacement(1920, 1080);
  EXPECT_EQ(r.x, 150);
  EXPECT_EQ(r.y, 100);
  EXPECT_EQ(r.width, 1620);
  EXPECT_EQ(r.height, 880);

  EXPECT_TRUE(KeepLookupWindow(101, 201, 100, 200));
  EXPECT_TRUE(KeepLookupWindow(799, 699, 100, 200));
  EXPECT_FALSE(KeepLookupWindow(100, 300, 100, 200));  // on the edge
  EXPECT_FALSE(KeepLookupWindow(800, 300, 100, 200));
  EXPECT_FALSE(KeepLookupWindow(300, 700, 100, 200));
}

TEST(OnlineDictionary, EncodesWithTheTableAndBuildsTheAddresses) {
  testing::ScratchFolder folder;
  const std::string table = folder.path() + "UTF8Url.data";
  ASSERT_TRUE(WriteFile(table, gbk::ToGb18030("%E5%AD%97  字\n%E5%85%B8  典\nbroken line\n%31  1\n")));
  UrlEncodingTable urls;
  EXPECT_EQ(urls.LoadIfSmall(folder.path() + "missing.data"), 0u);
  EXPECT_EQ(urls.LoadIfSmall(table), 3u);
  EXPECT_EQ(urls.LoadIfSmall(table), 3u);  // a short table is read again, not appended
  EXPECT_EQ(urls.Encode("字典"), "%E5%AD%97%E5%85%B8");
  // Not in the table: percent-encoded as UTF-8; an encoded form is never encoded again.
  EXPECT_EQ(urls.Encode("好字 &1"), "%E5%A5%BD%E5%AD%97%20%26%31");

  DictionarySettings settings;
  EXPECT_EQ(ChineseDictionaryUrl(settings, urls.Encode("字")), "https://hanyu.baidu.com/s?wd=%E5%AD%97&ptype=zici");
  settings.chineseHost = "http://zidian.example";
  EXPECT_EQ(ChineseDictionaryUrl(settings, "x"), "http://zidian.example/s?wd=x&ptype=zici");
  EXPECT_EQ(EnglishDictionaryUrl(settings, "don't"), "https://cn.bing.com/dict/search?q=don%27t");
}

}  // namespace
}  // namespace zintra::reading
