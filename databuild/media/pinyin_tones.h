#pragma once
// Pinyin with tone marks ("hǎo", "lǜ", neutral tone unmarked) turned into the tone-digit form
// the speech voice reads correctly ("hao3", "lv4", "de5").
#include <string>
#include <string_view>

namespace databuild::media {

// One syllable; empty when the text holds something that is no pinyin letter.
std::string SyllableWithToneDigit(std::string_view marked);
// Syllables separated by blanks, each converted; empty when any syllable fails.
std::string ReadingWithToneDigits(std::string_view marked);

}  // namespace databuild::media
