#pragma once
// Choosing the Chinese voice among the installed ones. The rules were written for Windows voice
// token ids; espeak-ng's voice identifiers ("sit/cmn-Latn-pinyin") go through the same rules,
// with espeak-ng's own Chinese voice names added to the list of Chinese marks.
#include <string>
#include <string_view>
#include <vector>

namespace zintra::voice {

// The registry prefix that Windows voice ids carry.
inline constexpr std::string_view kVoiceTokenPrefix =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\";

// A voice id as the marks are compared with it: the token prefix (when present) and a leading
// "TTS_" removed, trimmed, lower case.
std::string NormaliseVoiceId(std::string_view id);

// The index of the voice to use in `ids` (enumeration order), or -1 when none is Chinese.
// Voices that read Chinese characters as Mandarin are preferred ("zh-cn", "zh-tw", the Windows
// Chinese voices, espeak-ng's "cmn-latn-pinyin"); failing those, another Mandarin voice
// ("cmn", whose Debian 12 version reads characters as English digits); failing those, another
// Chinese voice ("yue", "hak"). Within a rank the first in order wins.
int ChooseChineseVoice(const std::vector<std::string>& ids);

}  // namespace zintra::voice
