#include "core/annotation.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zintra
