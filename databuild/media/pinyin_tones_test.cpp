/*
 * Checks conversion on marked, unmarked, capitalised, ü and syllabic-n syllables, and that
 * anything else gives an empty result: Chinese characters, digits, hyphens, empty input or two
 * tone marks.
 */
#include "media/pinyin_tones.h"

#include <gtest/gtest.h>

namespace databuild::media {
namespace {

TEST(PinyinTones, MarksBecomeDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"hǎo", "hao3"}, {"lǜ", "lv4"},  {"nü", "nv5"},   {"de", "de5"},  {"zhuàng", "zhuang4"},
      {"ēr", "er1"},   {"ń", "n2"},    {"Běi", "bei3"}, {"yuè", "yue4"}, {"lüè", "lve4"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(SyllableWithToneDigit(in), out) << in;
}

TEST(PinyinTones, WhatIsNotPinyinGivesNothing) {
  // "ni3" fails because a digit is neither a letter nor in the table; "hǎǒ" fails on its second
  // tone mark.
  for (const char* in : {"", "好", "hǎǒ", "ni3", "a-b"}) EXPECT_EQ(SyllableWithToneDigit(in), "") << in;
  EXPECT_EQ(ReadingWithToneDigits("nǐ hǎo"), "ni3 hao3");
  EXPECT_EQ(ReadingWithToneDigits("  wǒ   men "), "wo3 men5");
  EXPECT_EQ(ReadingWithToneDigits("nǐ 好"), "");
}

}  // namespace
}  // namespace databuild::media
