#pragma once
// The smart interval: how often and with what pause a dictated sentence is read, from its
// length. Longer sentences are read more often with longer pauses; the level scales both.
#include <string>
#include <string_view>
#include <vector>

namespace zintra::voice {

struct RepeatPlan {
  int plays = 0;
  int intervalMs = 0;
};

// Levels of the "智能间隔" commands: 0 off, 1 "快", 2 "普通", 3 "慢1", 4 "慢2", 5 "慢3".
inline constexpr int kSmartIntervalOff = 0;
inline constexpr int kSmartIntervalDefault = 2;

// `spoken` is what is read (prefix and sentence); blanks, ideographic blanks and every mark of
// `punctuation` (the lines of BiaoDianFuHao.data) are not counted. n is the GB18030 width of
// the rest:  n < 5: L plays, L s;  5 <= n < 10: L+1 plays, L+1 s;  otherwise, with
// t = (n - 10) / 10: t + 2L - 1 plays, t + 4L - 5 s.
RepeatPlan SmartInterval(std::string_view spoken, int level, const std::vector<std::string>& punctuation);

}  // namespace zintra::voice
