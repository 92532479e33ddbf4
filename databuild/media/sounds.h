#pragma once
// HanZiMP3.data: spoken readings. Key: the word, "(", its pinyin with tone marks, ")", e.g.
// "你好(nǐ hǎo)"; then the word, its length in characters, the pinyin with tone digits that the
// voice read, the voice, and the MP3.
#include <string>
#include <vector>

#include "build_context.h"

namespace databuild::media {

struct SoundEntry {
  std::string key;
  std::string word;
  long long length = 0;
  std::string tonePinyin;
};

std::string SoundKey(const std::string& word, const std::string& reading);
std::string LevelPath(const BuildContext& ctx);

// Every reading of every level-1 character, then every selected phrase with its reading; each
// key once. What cannot be spoken (no reading, a reading that is not pinyin, a reading whose
// syllables do not match the characters) is listed in `leftOut`.
std::vector<SoundEntry> SoundEntries(const BuildContext& ctx, std::vector<std::string>& leftOut);

Stage SoundStage();

}  // namespace databuild::media
