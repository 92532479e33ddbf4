// The small parsers and tables between the data sets and the files: decompositions, stroke
// JSON, palette names, group texts, stroke-sequence distance.
#include <gtest/gtest.h>

#include "stages.h"
#include "structure/forms.h"
#include "structure/similar.h"
#include "structure/sources.h"
#include "structure/stroke_palette.h"

namespace databuild::structure {
namespace {

// Four lines go in and three entries are expected: the line without the key:layout(...) form is
// dropped, while the numeric key 10013 is kept as an id with its own layout.
TEST(ParseDecompositions, ReadsLayoutAndComponentsAndSkipsNoise) {
  const auto t = ParseDecompositions("好:a(女,子)\n10013:ctlbr/t(㇗,㇆)\nnot a line\n森:r3tr(木)\n");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t.at("好").layout, "a");
  EXPECT_EQ(t.at("好").components, (std::vector<std::string>{"女", "子"}));
  EXPECT_EQ(t.at("10013").layout, "ctlbr/t");
  // IsCharacterToken accepts one encoded character only; a decimal id or a two-character string is
  // rejected.
  EXPECT_TRUE(IsCharacterToken("女"));
  EXPECT_FALSE(IsCharacterToken("10013"));
  EXPECT_FALSE(IsCharacterToken("女子"));
}

// Each case gives a decomposition, whether PlanOf should return a plan, and the expected
// arrangement and component list; the repeat layouts r3tr and ra are expected to expand their one
// component into three and two copies.
TEST(PlanOf, MapsArrangementsAndRepeats) {
  struct Case {
    Decomposition d;
    bool plain;
    Arrangement arrangement;
    std::vector<std::string> components;
  } cases[] = {
      {{"a", {"女", "子"}}, true, Arrangement::LeftRight, {"女", "子"}},
      {{"d/t", {"十", "口"}}, true, Arrangement::TopBottom, {"十", "口"}},
      {{"sbl", {"辶", "文"}}, true, Arrangement::Enclosure, {"辶", "文"}},
      {{"wt", {"土", "从"}}, true, Arrangement::Free, {"土", "从"}},
      {{"r3tr", {"木"}}, true, Arrangement::Free, {"木", "木", "木"}},
      {{"ra", {"木"}}, true, Arrangement::LeftRight, {"木", "木"}},
      {{"mc", {"囗"}}, false, {}, {}},
      {{"refh", {"厶"}}, false, {}, {}},
      {{"a/m", {"手", "戈"}}, false, {}, {}},  // 我: the two share a stroke
      {{"d/o", {"七", "十"}}, false, {}, {}},  // 车: the parts cross
  };
  for (const auto& c : cases) {
    const auto plan = PlanOf(c.d);
    // ASSERT_EQ ends the whole test at the first case whose plan presence is wrong, and the
    // streamed layout names that case; arrangement and components are compared only when a plan
    // exists.
    ASSERT_EQ(plan.has_value(), c.plain) << c.d.layout;
    if (!plan) continue;
    EXPECT_EQ(plan->arrangement, c.arrangement) << c.d.layout;
    EXPECT_EQ(plan->components, c.components) << c.d.layout;
  }
}

// Three or more consecutive numbers become a range, while a pair of neighbours such as 1,2 or a
// broken run stays a comma list.
TEST(GroupText, WritesRunsAsRangesAndTheRestAsLists) {
  EXPECT_EQ(GroupText({1, 2, 3}), "[1-3]");
  EXPECT_EQ(GroupText({4, 5, 6, 7, 8, 9, 10, 11, 12}), "[4-12]");
  EXPECT_EQ(GroupText({1, 2}), "[1,2]");
  EXPECT_EQ(GroupText({1, 2, 8}), "[1,2,8]");
  EXPECT_EQ(GroupText({4}), "[4]");
}

// Each of the 28 names must have a positive palette number, and a name outside the palette, 横折折,
// must give 0.
TEST(StrokePalette, HoldsTheTwentyEightNamesOnce) {
  const auto& p = StrokePalette();
  ASSERT_EQ(p.size(), 28u);
  for (const char* name : {"点", "横", "竖", "撇", "捺", "提", "横折", "横撇", "竖折", "竖提", "竖钩", "斜钩",
                           "撇折", "撇点", "横折钩", "竖弯钩", "横折提", "横折弯", "竖折撇", "横撇弯钩",
                           "横折弯钩", "竖折折钩", "横折折撇", "竖弯", "横钩", "弯钩", "卧钩", "横折折折钩"})
    EXPECT_GT(PaletteNumber(name), 0) << name;
  EXPECT_EQ(PaletteNumber("横折折"), 0);
}

TEST(PaletteNameOf, NamesEveryLetterAndSplitsMergedPairsByShape) {
  // Worked bounds: flat is 500 wide by 60 high, tall 0.12, below 0.35 so 横钩; falling is 400 by
  // 400, tall 1.0, so 横撇; steep is 400 by 800, tall 2.0, at least 1.0 so 斜钩; lying is 600 by 200,
  // tall about 0.33, so 卧钩.
  const Polyline flat = {{100, 500}, {600, 520}, {560, 560}};    // 冖's 横钩: a short flick
  const Polyline falling = {{100, 300}, {500, 320}, {200, 700}};  // 又's 横撇
  const Polyline steep = {{300, 100}, {500, 500}, {700, 900}};    // 戈's 斜钩
  const Polyline lying = {{200, 500}, {500, 700}, {800, 600}};    // 心's 卧钩
  EXPECT_EQ(PaletteNameOf('e', flat, false), "横钩");
  EXPECT_EQ(PaletteNameOf('e', falling, false), "横撇");
  EXPECT_EQ(PaletteNameOf('y', steep, false), "斜钩");
  EXPECT_EQ(PaletteNameOf('y', lying, false), "卧钩");
  // Letter w ignores the shape and follows only the ear flag: with it 横撇弯钩, without it 横折折折钩.
  EXPECT_EQ(PaletteNameOf('w', steep, true), "横撇弯钩");
  EXPECT_EQ(PaletteNameOf('w', steep, false), "横折折折钩");
  // A letter outside cnchar-order's set gives nullopt rather than a guess.
  EXPECT_FALSE(PaletteNameOf('?', flat, false).has_value());
  // Every letter cnchar-order defines lands on a palette name.
  for (char c : std::string("abcdefghijklmnopqrstuvwxyz")) {
    // The flat median is enough for all 26 letters, because only e and y look at the shape and
    // both return a name for any median.
    const auto name = PaletteNameOf(c, flat, false);
    ASSERT_TRUE(name.has_value()) << c;
    EXPECT_GT(PaletteNumber(*name), 0) << c;
  }
}

// The third argument is the limit; a distance above it is reported as limit + 1, not as its full
// value.
TEST(StrokeEditDistance, CountsOneStrokeChangesAndStopsAboveTheLimit) {
  EXPECT_EQ(StrokeEditDistance("msjegj", "msjegj", 1), 0);
  EXPECT_EQ(StrokeEditDistance("jsl", "jslk", 1), 1);   // one stroke more
  EXPECT_EQ(StrokeEditDistance("jfsl", "jfsk", 1), 1);  // one stroke changed
  // Going from jfsl to sl needs two deletions, more than the limit of 1, so 2 is returned.
  EXPECT_EQ(StrokeEditDistance("jfsl", "sl", 1), 2);    // above the limit: limit + 1
  // Reversing four letters needs more than one edit, so the result is capped at 2.
  EXPECT_EQ(StrokeEditDistance("abcd", "dcba", 1), 2);
}


// With the npm and Unihan directories pointing nowhere, every structure stage must throw a
// BuildError whose message names hanzi or cnchar-order instead of running to the end.
TEST(StructureStages, AMissingSourceStopsTheStageNamingIt) {
  Report report;
  BuildContext ctx;
  ctx.profile = Profile::Test;
  ctx.npmDir = "/nonexistent/node_modules";
  ctx.unihanDir = "/nonexistent/unicode";
  // commonDir is a temporary path, so any output a stage might write lands outside the real Common
  // directory.
  ctx.commonDir = ::testing::TempDir() + "/structure-missing/Common/";
  ctx.report = &report;
  for (const auto& stage : StructureStages()) {
    try {
      stage.run(ctx);
      ADD_FAILURE() << stage.name << " ran without its sources";
    } catch (const BuildError& e) {
      // Either package name counts as naming the missing source.
      const bool named = e.message.find("hanzi") != std::string::npos ||
                         e.message.find("cnchar-order") != std::string::npos;
      EXPECT_TRUE(named) << stage.name << ": " << e.message;
    }
    // The input list must not throw: the driver asks for it before running the stage.
    EXPECT_NO_THROW(stage.inputs(ctx)) << stage.name;
  }
}

}  // namespace
}  // namespace databuild::structure
