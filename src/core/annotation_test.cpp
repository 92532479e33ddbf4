#include "core/annotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/gbk_text.h"

namespace zintra {
namespace {

struct Fixture {
  std::vector<std::string> phrases{"银行", "行走", "长大"};
  std::vector<std::string> readings{"yín  háng", "xíng zǒu", "zhǎng dà"};
  std::vector<std::string> records;
  Lexicon lexicon;
  Fixture() {
    const std::vector<std::pair<std::string, std::string>> chars{
        {"银", "yín"}, {"行", "xíng, háng"}, {"走", "zǒu"}, {"长", "cháng,zhǎng"}, {"大", "dà"},
        {"一", "yī"}, {"二", "èr"}, {"零", "líng"}, {"我", "wǒ"}};
    for (const auto& [c, r] : chars) records.insert(records.end(), {c, r, "", "", "", ""});
    lexicon = Lexicon(phrases, readings, records);
  }
};

TEST(Annotation, PhraseReadingsWinAndPolyphonicCharactersKeepAllReadings) {
  Fixture f;
  Annotator a(f.lexicon, {"，", "。"});
  EXPECT_EQ(a.ToPinyin("银行"), " yín háng");
  EXPECT_EQ(a.ToPinyin("行"), " xíng,*háng");
  EXPECT_EQ(a.ToPinyin("我x"), " wǒx");  // a character without a record stays as itself
}

TEST(Annotation, TokensAndReadingsStayParallelWithMarkers) {
  Fixture f;
  Annotator a(f.lexicon, {"，", "。"});
  const Annotation r = a.AnnotateText("银行 长大，\n行12");
  const std::vector<std::string> tokens{"银", "行", "&", "长", "大", "，", "#", "行", "一", "二"};
  EXPECT_EQ(r.tokens, tokens);
  EXPECT_EQ(r.readings,
            (std::vector<std::string>{"yín", "háng", "&", "zhǎng", "dà", "，", "#", "xíng,*háng", "yī", "èr"}));
  const std::string box = Annotator::PinyinBox(r);
  EXPECT_TRUE(Annotator::HasPolyphonicChoice(box));
  // Inside a phrase the polyphonic character raises no mark.
  EXPECT_FALSE(Annotator::HasPolyphonicChoice(Annotator::PinyinBox(a.AnnotateText("银行长大"))));
}

TEST(Annotation, FallsBackToRecordReadingsWhenListsDiffer) {
  Fixture f;
  // With "," a punctuation mark, a polyphonic reading splits into extra lines; the lists are
  // then rebuilt token by token.
  Annotator a(f.lexicon, {",", "，"});
  const Annotation r = a.AnnotateText("行走长");
  EXPECT_EQ(r.tokens, (std::vector<std::string>{"行", "走", "长"}));
  EXPECT_EQ(r.readings, (std::vector<std::string>{"xíng, háng", "zǒu", "cháng,zhǎng"}));
}

TEST(Annotation, ReadingViewLinesEachFollowedByTheirReading) {
  Fixture f;
  Annotator a(f.lexicon, {});
  EXPECT_EQ(a.AnnotateLines({"银 行\t", "长　大"}), "银行\n yín háng\n长大\n zhǎng dà\n");
  EXPECT_EQ(a.AnnotateLines({""}), "\n\n");
}

// The box made piece by piece is the box of the whole text, byte for byte: also where a
// piece's readings do not line up with its tokens while the whole text's do, or the other way.
TEST(Annotation, PiecewiseBoxIsTheWholeTextsBox) {
  std::mt19937 rng(20261214);
  const std::vector<std::string> alphabet{"银", "行", "走", "长", "大", "我", "x", "，", ",", "\n",
                                          "\n", "\r", "#", " ", "　", "1", "鄹", "\t"};
  for (int round = 0; round < 40; ++round) {
    // Phrases over six letters whose readings have one to four syllables, so that some
    // readings split into more or fewer lines than the phrase has characters.
    std::vector<std::string> phrases, readings, records;
    for (int i = 0; i < 12; ++i) {
      std::string p, r;
      for (std::size_t k = 0, n = 1 + rng() % 3; k < n; ++k) p += alphabet[rng() % 6];
      for (std::size_t k = 0, n = 1 + rng() % 4; k < n; ++k) r += (k ? " " : "") + std::string("p") + std::to_string(k);
      phrases.push_back(p);
      readings.push_back(r);
    }
    std::stable_sort(phrases.begin(), phrases.end(),
                     [](const std::string& a, const std::string& b) { return gbk::Width(a) > gbk::Width(b); });
    for (std::size_t c = 0; c < 5; ++c)
      records.insert(records.end(), {alphabet[c], c % 2 ? "a,b" : "r" + std::to_string(c), "", "", "", ""});
    const Lexicon lexicon(phrases, readings, records);
    const Annotator a(lexicon, round % 2 ? std::vector<std::string>{"，", ","} : std::vector<std::string>{"，"});
    ASSERT_TRUE(a.CutsIntoPieces());
    for (int t = 0; t < 15; ++t) {
      std::string text;
      for (std::size_t k = 0, n = rng() % 120; k < n; ++k) text += alphabet[rng() % alphabet.size()];
      const std::string whole = Annotator::PinyinBox(a.AnnotateText(text));
      for (std::size_t piece : {1, 3, 8, 64}) ASSERT_EQ(a.PinyinBoxOf(text, piece), whole) << text << " / " << piece;
    }
  }
  // A phrase that holds "#" could cross a cut: such a lexicon is annotated whole.
  const Lexicon hash({"银#行"}, {"a b c"}, {});
  EXPECT_FALSE(Annotator(hash, {}).CutsIntoPieces());
  EXPECT_EQ(Annotator(hash, {}).PinyinBoxOf("银\n行", 1), Annotator::PinyinBox(Annotator(hash, {}).AnnotateText("银\n行")));
}

}  // namespace
}  // namespace zintra
