/*
 * Checks the GB18030 width, offset, search, cutting, trimming and conversion functions, and
 * malformed input, with small fixed texts.
 */
#include "core/gbk_text.h"

#include <gtest/gtest.h>

namespace zintra::gbk {
namespace {

TEST(GbkText, WidthCountsGb18030Bytes) {
  struct Case { const char* text; std::size_t width; } cases[] = {
      {"", 0}, {"abc", 3}, {"好", 2}, {"你好a", 5}, {"，。", 4},
      {"€", 2},            // in GBK (0x80)
      {"𠀀", 4},           // outside the BMP
      {"\u20AC\u00B7", 4},  // two two-byte characters
      {"ǜ", 2}, {"\u0E01", 4}  // Thai is four bytes in GB18030
  };
  for (const auto& c : cases) EXPECT_EQ(Width(c.text), c.width) << c.text;
}

TEST(GbkText, OffsetsRoundTripAndSnapToCharacterStarts) {
  const std::string s = "a好b你";
  EXPECT_EQ(ToGbkOffset(s, 0), 0u);
  EXPECT_EQ(ToGbkOffset(s, 1), 1u);
  // a is one byte and 好 two, so b's UTF-8 offset 4 is GB18030 offset 3.
  EXPECT_EQ(ToGbkOffset(s, 4), 3u);  // 'b'
  EXPECT_EQ(ToGbkOffset(s, 2), 1u);  // inside 好
  EXPECT_EQ(ToUtf8Offset(s, 3), 4u);
  EXPECT_EQ(ToUtf8Offset(s, 2), 1u);  // GBK offset inside 好 snaps back
  EXPECT_EQ(ToUtf8Offset(s, 99), s.size());
}

TEST(GbkText, FindReturnsGbkPositionsAndHonoursStart) {
  const std::string s = "我们的学生们";
  EXPECT_EQ(Find(s, "们"), 2u);
  // 3 lies inside the first 们, which covers 2 and 3, so the search begins at 的 and finds the last
  // 们.
  EXPECT_EQ(Find(s, "们", 3), 10u);
  EXPECT_EQ(Find(s, "x"), npos);
  EXPECT_TRUE(ContainsAfterStart("a(b)", "("));
  EXPECT_FALSE(ContainsAfterStart("(b)", "("));
  EXPECT_FALSE(ContainsAfterStart("abc", "z"));
}

TEST(GbkText, LeftAndMidNeverCutACharacter) {
  EXPECT_EQ(Left("你好吗", 3), "你");
  EXPECT_EQ(Left("你好吗", 4), "你好");
  EXPECT_EQ(Left("a你", 2), "a");
  EXPECT_EQ(Mid("a你好", 1), "你好");
  EXPECT_EQ(Mid("a你好", 3, 2), "好");
}

TEST(GbkText, TrimRemovesAsciiWhiteSpaceOnly) {
  EXPECT_EQ(Trim(" \t\r\n好 \n"), "好");
  EXPECT_EQ(Trim("\u3000好"), "\u3000好");
  EXPECT_EQ(Trim("   "), "");
}

TEST(GbkText, Gb18030RoundTripKeepsEveryCharacter) {
  const std::string text = "汉字 pinyin ǚ € 𠀀 鄹";
  const std::string bytes = ToGb18030(text);
  EXPECT_EQ(bytes.substr(0, 4), "\xBA\xBA\xD7\xD6");
  // Equal sizes tie the width table to the converter: every character's width must be the number
  // of bytes GB18030 actually writes for it.
  EXPECT_EQ(bytes.size(), Width(text));
  EXPECT_EQ(FromGb18030(bytes).value(), text);
  EXPECT_EQ(ToGb18030("鄹"), "\xDB\xB8");
  EXPECT_FALSE(FromGb18030("\x81").has_value());  // truncated sequence
}

TEST(GbkText, MalformedUtf8NeverLoops) {
  const std::string bad = "a\xFF\xE4\xBDz";
  EXPECT_FALSE(IsValidUtf8(bad));
  // The pieces are a, FF, E4, BD and z: E4 lacks its second continuation byte, so it and BD are
  // taken one byte each.
  EXPECT_EQ(Characters(bad).size(), 5u);
  EXPECT_EQ(ToGb18030(bad), "a??" "?z");
}

}  // namespace
}  // namespace zintra::gbk
