#include "voice/voice_selection.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/gbk_text.h"

namespace zintra::voice {
namespace {

// The part after the last '/' (espeak-ng prefixes its voices with a language-family folder).
std::string_view BaseName(std::string_view id) {
  const auto slash = id.find_last_of('/');
  return slash == std::string_view::npos ? id : id.substr(slash + 1);
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// 0 = reads Chinese characters in Mandarin, 1 = another Mandarin voice, 2 = another Chinese
// voice, 3 = not Chinese.
int Rank(const std::string& normalised) {
  static constexpr std::array<std::string_view, 7> kPreferred = {
      "zh-cn", "zh-tw", "vm liang", "vm hui", "vm lily", "-lili-", "cmn-latn-pinyin"};
  for (auto mark : kPreferred)
    if (normalised.find(mark) != std::string::npos) return 0;
  const std::string_view base = BaseName(normalised);
  if (base == "cmn" || StartsWith(base, "cmn-") || base == "zh" || StartsWith(base, "zh-")) return 1;
  if (base == "yue" || StartsWith(base, "yue-") || base == "hak" || StartsWith(base, "hak-")) return 2;
  return 3;
}

}  // namespace

std::string NormaliseVoiceId(std::string_view id) {
  if (StartsWith(id, kVoiceTokenPrefix)) id.remove_prefix(kVoiceTokenPrefix.size());
  std::string rest = gbk::Trim(id);
  if (StartsWith(rest, "TTS_")) rest.erase(0, 4);
  std::transform(rest.begin(), rest.end(), rest.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return rest;
}

int ChooseChineseVoice(const std::vector<std::string>& ids) {
  int best = -1;
  int bestRank = 3;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const int rank = Rank(NormaliseVoiceId(ids[i]));
    if (rank < bestRank) {
      bestRank = rank;
      best = static_cast<int>(i);
      if (rank == 0) break;
    }
  }
  return best;
}

}  // namespace zintra::voice
