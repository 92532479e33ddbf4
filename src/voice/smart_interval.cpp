#include "voice/smart_interval.h"

#include "core/gbk_text.h"

namespace zintra::voice {

RepeatPlan SmartInterval(std::string_view spoken, int level, const std::vector<std::string>& punctuation) {
  std::string s = gbk::ReplaceAll(spoken, " ", "");
  s = gbk::ReplaceAll(s, "\u3000", "");
  for (const auto& mark : punctuation)
    if (!mark.empty()) s = gbk::ReplaceAll(s, mark, "");
  const int n = static_cast<int>(gbk::Width(s));
  const int L = level;
  if (n < 5) return {L, L * 1000};
  if (n < 10) return {L + 1, (L + 1) * 1000};
  const int t = (n - 10) / 10;
  return {t + 2 * L - 1, (t + 4 * L - 5) * 1000};
}

}  // namespace zintra::voice
