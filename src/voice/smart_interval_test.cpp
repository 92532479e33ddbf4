#include "voice/smart_interval.h"

#include <gtest/gtest.h>

namespace zintra::voice {
namespace {

TEST(SmartInterval, PlaysAndPauseFollowTheCountedWidth) {
  const std::vector<std::string> punctuation = {"。", "，", "！"};
  struct Case {
    const char* text;
    int level;
    int plays;
    int intervalMs;
  };
  const std::vector<Case> cases = {
      {"你好", 2, 2, 2000},                            // n = 4
      {"第1句。你好", 2, 3, 3000},                     // n = 9: the full stop is not counted
      {"一二三四五", 2, 3, 3000},                      // n = 10
      {"一二三四五六七八九十", 2, 4, 4000},            // n = 20
      {"一二三四五六七八九十一二三四五", 2, 5, 5000},  // n = 30
      {"一二三四五六七八九", 2, 3, 3000},              // n = 18: still the first step
      {"你 好\u3000吗！", 2, 3, 3000},                 // n = 6: blanks and marks left out
      {"一二三四五", 1, 1, -1000},                     // one reading: the pause is never used
      {"一二三", 5, 6, 6000},
      {"一", 5, 5, 5000},
  };
  for (const auto& c : cases) {
    const RepeatPlan plan = SmartInterval(c.text, c.level, punctuation);
    EXPECT_EQ(plan.plays, c.plays) << c.text << " level " << c.level;
    EXPECT_EQ(plan.intervalMs, c.intervalMs) << c.text << " level " << c.level;
  }
}

TEST(SmartInterval, WithoutPunctuationListTheMarksCount) {
  EXPECT_EQ(SmartInterval("你好。", 2, {"。"}).plays, 2);  // n = 4
  EXPECT_EQ(SmartInterval("你好。", 2, {}).plays, 3);      // n = 6
  EXPECT_EQ(SmartInterval("你好。", 2, {""}).plays, 3);    // an empty list line removes nothing
}

}  // namespace
}  // namespace zintra::voice
