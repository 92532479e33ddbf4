/*
 * Checks the extraction helpers against a small fixed lexicon, then checks the lexicon-backed
 * scans against the entry-by-entry functions in direct on random texts. Every test builds its own
 * Fixture or lists, so no state passes between tests. The lexicon takes phrases, one reading line
 * per phrase and a flat list of six record lines per character; ExtractCharacters and
 * ExtractPhrases read it, while the other helpers work on plain string lists.
 */
#include "core/extraction.h"

#include <gtest/gtest.h>

#include <random>

#include "core/annotation.h"
#include "core/direct_reference.h"
#include "core/gbk_text.h"

namespace zintra {
namespace {

// Lays each (character, readings) pair out as one six-line record with the last four lines empty,
// the grouping the lexicon reads.
std::vector<std::string> Records(const std::vector<std::pair<std::string, std::string>>& chars) {
  std::vector<std::string> lines;
  for (const auto& [c, r] : chars) lines.insert(lines.end(), {c, r, "", "", "", ""});
  return lines;
}

struct Fixture {
  // Longest phrases come first; 一 and 二 have records but occur in no phrase.
  std::vector<std::string> phrases{"好好学习", "学生会", "中国人", "学习", "学生", "中国", "国人", "人们"};
  std::vector<std::string> readings{"hǎo hǎo xué xí", "xué shēng huì", "zhōng guó rén", "xué xí",
                                    "xué sheng", "zhōng guó", "guó rén", "rén men"};
  std::vector<std::string> records = Records({{"好", "hǎo,hào"}, {"学", "xué"}, {"习", "xí"}, {"生", "shēng"},
                                              {"会", "huì,kuài"}, {"中", "zhōng,zhòng"}, {"国", "guó"},
                                              {"人", "rén"}, {"们", "men"}, {"一", "yī"}, {"二", "èr"}});
  Lexicon lexicon{phrases, readings, records};
};

TEST(Extraction, CharactersOncePerFirstAppearanceKnownOnly) {
  Fixture f;
  EXPECT_EQ(ExtractCharacters(f.lexicon, "学生学生"), (std::vector<std::string>{"学", "生"}));
  EXPECT_TRUE(ExtractCharacters(f.lexicon, "，。abc！123").empty());
  // Each known character counts once, at its first occurrence: the comma, the x and the second 国
  // add nothing.
  EXPECT_EQ(ExtractCharacters(f.lexicon, "x国,好x国"), (std::vector<std::string>{"国", "好"}));
  // The filler is an ordinary character of the text, not a match for anything else.
  EXPECT_EQ(ExtractCharacters(f.lexicon, "鄹中国"), (std::vector<std::string>{"中", "国"}));
}

TEST(Extraction, CharactersBeyondTheSupportedSizeAreLeftOut) {
  Fixture f;
  // Pad bytes are one GB18030 byte each, so 好 takes offsets kCharacterSlots - 2 and - 1, and 国
  // would start at kCharacterSlots.
  const std::string pad(kCharacterSlots - 2, 'a');
  EXPECT_EQ(ExtractCharacters(f.lexicon, pad + "好国"), (std::vector<std::string>{"好"}));
}

TEST(Extraction, PhraseInsideALongerFoundPhraseIsSkipped) {
  Fixture f;
  // 学习 occurs on its own as well, but it is inside the found 好好学习.
  EXPECT_EQ(ExtractPhrases(f.lexicon, "好好学习，天天学习"), (std::vector<std::string>{"好好学习"}));
  // Longest first; the masked 中国人 hides 中国 and 国人 there.
  EXPECT_EQ(ExtractPhrases(f.lexicon, "学生们是中国人"), (std::vector<std::string>{"中国人", "学生"}));
}

TEST(Extraction, PhraseStartingAtByte9999IsNotExtracted) {
  Fixture f;
  // With 9998 one-byte characters in front, 学生 starts at GB18030 offset 9998 and is found; one
  // more a moves its start to 9999.
  const std::string before(9998, 'a');
  EXPECT_EQ(ExtractPhrases(f.lexicon, before + "学生"), (std::vector<std::string>{"学生"}));
  EXPECT_TRUE(ExtractPhrases(f.lexicon, before + "a学生").empty());
}

TEST(Extraction, LongestFirstSortSwapsEqualLengths) {
  std::vector<std::string> items{"ab", "cde", "fg", "hij", "k"};
  SortLongestFirst(items);
  // Position 0 takes "cde" (swapping "ab" into its place), position 1 takes "hij" (swapping
  // "ab" again), so "fg" ends up ahead of "ab".
  EXPECT_EQ(items, (std::vector<std::string>{"cde", "hij", "fg", "ab", "k"}));
  // This selection sort, with its strict greater-than, keeps the first of equally long items in
  // front; a stable sort would leave ab ahead of fg instead.
  std::vector<std::string> sel = {"ab", "cde", "fg", "hij", "k"};
  for (std::size_t i = 0; i < sel.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < sel.size(); ++j)
      if (sel[j].size() > sel[best].size()) best = j;
    std::swap(sel[i], sel[best]);
  }
  EXPECT_EQ(items, sel);
}

TEST(Extraction, ShuffleKeepsItemsAndRepeatsWithinOneSecond) {
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(std::to_string(i));
  auto a = ShuffleList(ten, 1700000000);
  auto b = ShuffleList(ten, 1700000000);
  // One seed gives one order, and sorting the result back shows that the ten items are only
  // reordered.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, ten);
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, ten);
  EXPECT_TRUE(ShuffleList({}, 5).empty());
}

TEST(Extraction, PhraseChoiceEasiestFirstWithoutOverlap) {
  const std::vector<std::string> source{"好人", "好汉", "好好学习", "学好", "好学", "爱好者"};
  PhraseChoice choice;
  choice.counts[0] = 2;
  choice.counts[1] = 1;
  std::vector<std::string> chosen{"好学生"};
  // 人 is easy: 好人 has difficulty 2, the others 4; 好学 is inside the chosen 好学生.
  ChoosePhrasesFor("好", source, {"人"}, choice, chosen);
  EXPECT_EQ(chosen, (std::vector<std::string>{"好学生", "好人", "好汉", "爱好者"}));
}

TEST(Extraction, SentencesTwoPerPhraseIgnoringOneCharacterLines) {
  const std::vector<std::string> sentences{"我们学习汉字。", "学习要认真。", "好好学习。", "天天向上。"};
  std::vector<std::string> searched;
  // 好 is one character and is skipped; 学习 takes the first two sentences holding it, leaving 好好学习。
  // out, and 向上 takes 天天向上。.
  EXPECT_EQ(SentencesForLines("学习\n好\n向上\n", sentences, &searched),
            "我们学习汉字。\n学习要认真。\n天天向上。\n");
  EXPECT_EQ(searched, (std::vector<std::string>{"学习", "向上"}));
}

TEST(Extraction, ShuffleLinesKeepsDistinctLinesOnly) {
  const std::string out = ShuffleLines("甲\n乙\n甲\na\n\n丙\n", 1700000000);
  auto lines = gbk::Split(out, "\n");
  // The output ends in a newline, so Split leaves an empty last piece, dropped here; the second 甲,
  // the ASCII line and the empty line are gone.
  lines.pop_back();
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"丙", "乙", "甲"}));
}

// The fast scans must give exactly what the direct, entry-by-entry steps give.
TEST(Extraction, FastScansAgreeWithTheDirectStepsOnRandomTexts) {
  // A fixed seed makes every text, and any failure printed with it, repeatable.
  std::mt19937 rng(20261213);
  const std::vector<std::string> alphabet{"天", "地", "人", "和", "大", "小", "中", "国", "学", "生",
                                          "，", "。", "a", " ", "\n", "鄹"};
  // pick(10) gives only the ten characters used in phrases; the full alphabet adds punctuation,
  // ASCII, white space and 鄹, which no phrase or record holds.
  auto pick = [&](std::size_t n) { return alphabet[rng() % n]; };
  for (int round = 0; round < 60; ++round) {
    // A dictionary whose phrases overlap a lot: 1 to 5 characters over ten letters.
    std::vector<std::string> phrases, readings, records;
    for (int i = 0; i < 150; ++i) {
      const std::size_t len = 1 + rng() % 5;
      std::string p, r;
      for (std::size_t k = 0; k < len; ++k) {
        p += pick(10);
        r += (k ? " " : "") + std::string("py") + std::to_string(rng() % 3);
      }
      phrases.push_back(p);
      readings.push_back(r);
    }
    // Longest first by GB18030 width, keeping generation order among equals; the lexicon and
    // direct::ExtractPhrases get this same list.
    std::stable_sort(phrases.begin(), phrases.end(), [](const std::string& a, const std::string& b) {
      return gbk::Width(a) > gbk::Width(b);
    });
    // Entries 0 to 8 get records, so 生, the tenth, appears in phrases but has none.
    for (std::size_t c = 0; c < 9; ++c)  // one letter has no record
      records.insert(records.end(), {alphabet[c], "r" + std::to_string(c) + ", q", "", "", "", ""});
    Lexicon lexicon(phrases, readings, records);
    Annotator annotator(lexicon, {"，", "。"});
    for (int t = 0; t < 20; ++t) {
      std::string text;
      const std::size_t len = rng() % 80;
      for (std::size_t k = 0; k < len; ++k) text += pick(alphabet.size());
      ASSERT_EQ(ExtractCharacters(lexicon, text), direct::ExtractCharacters(records, text)) << text;
      ASSERT_EQ(ExtractPhrases(lexicon, text), direct::ExtractPhrases(phrases, text)) << text;
      ASSERT_EQ(annotator.ToPinyin(text), direct::ToPinyin(phrases, readings, records, text)) << text;
    }
  }
}

}  // namespace
}  // namespace zintra
