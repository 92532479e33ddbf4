/*
 * Tests for NormaliseVoiceId and ChooseChineseVoice. NormaliseVoiceId should strip the registry
 * token prefix and the leading "TTS_", trim spaces and lower-case what remains. ChooseChineseVoice
 * should return the index of the preferred Chinese voice in a list, or -1 when there is none.
 */
#include "voice/voice_selection.h"

#include <gtest/gtest.h>

namespace zintra::voice {
namespace {

// Prepended to the Windows ids so the prefix stripping is exercised.
const std::string kTokens = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\";

TEST(VoiceSelection, NormalisesWindowsTokenIds) {
  // "TTS_MS_ZH-CN_HUIHUI_11.0" loses the prefix and "TTS_", then is lower-cased.
  EXPECT_EQ(NormaliseVoiceId(kTokens + "TTS_MS_ZH-CN_HUIHUI_11.0"), "ms_zh-cn_huihui_11.0");
  EXPECT_EQ(NormaliseVoiceId(kTokens + "  VM Lily "), "vm lily");
  // espeak-ng identifiers carry no registry prefix and keep their own text.
  EXPECT_EQ(NormaliseVoiceId("sit/cmn-Latn-pinyin"), "sit/cmn-latn-pinyin");
}

TEST(VoiceSelection, ChoosesByTheChineseMarks) {
  struct Case {
    const char* what;
    std::vector<std::string> ids;
    int expected;
  };
  // The order inside each list matters: the expected value is an index into it.
  const std::vector<Case> cases = {
      {"Windows Huihui after an English voice",
       {kTokens + "TTS_MS_EN-US_ZIRA_11.0", kTokens + "TTS_MS_ZH-CN_HUIHUI_11.0"}, 1},
      {"only English voices", {kTokens + "TTS_MS_EN-US_ZIRA_11.0", kTokens + "MS-Anna-1033"}, -1},
      {"no voices at all", {}, -1},
      {"first Chinese voice in order wins", {kTokens + "TTS_MS_ZH-TW_HANHAN_11.0", kTokens + "TTS_MS_ZH-CN_HUIHUI_11.0"}, 0},
      {"the Lili voice", {kTokens + "MSSpeech_TTS_en-US_Helen", kTokens + "MS-Lili-2052-20-DSK"}, 1},
      {"espeak-ng: the pinyin voice over the plain cmn voice listed before it",
       {"gmw/en", "sit/cmn", "sit/cmn-Latn-pinyin", "sit/yue"}, 2},
      {"espeak-ng without the pinyin voice: Mandarin before Cantonese", {"gmw/en", "sit/yue", "sit/cmn"}, 2},
      {"espeak-ng with only Cantonese", {"gmw/en", "sit/yue", "sit/hak"}, 1},
      {"espeak-ng without Chinese", {"gmw/en", "roa/fr", "sit/my"}, -1},
  };
  // The streamed description names the failing case.
  for (const auto& c : cases) EXPECT_EQ(ChooseChineseVoice(c.ids), c.expected) << c.what;
}

}  // namespace
}  // namespace zintra::voice
