/*
 * Pins the picture names that pages refer to. One test checks whole expected paths for each
 * builder, one checks that no two pictures of a list share a name, and one checks the
 * fixed-picture and game-colour tables. Each test builds its PathTable with PathTable::For from a
 * root folder.
 */
#include "render/picture_names.h"

#include <gtest/gtest.h>

#include <map>

namespace zintra {
namespace {

// Pages refer to the prepared pictures by these names, so a changed name is a broken page.
TEST(PictureNames, TemporaryNamesFillOnlyTheFileName) {
  // A program folder that happens to hold the tokens must come through unchanged.
  const std::string root = "/opt/TempNo-GameNo-strNo/";
  // The root holds TempNo, GameNo and strNo, so any replacement outside the file name would change
  // every expected path.
  const PathTable p = PathTable::For(root);
  const std::string png = root + "AppData/temp/png/";
  // Pairs of built name and expected name: temporary pictures land in AppData/temp/png/, and
  // resource, game and test pictures under AppData/Resource/.
  const std::pair<std::string, std::string> cases[] = {
      {PinyinTempPicture(p, 3), png + "PinYin3.png"},
      {HanziTempPicture(p, 0), png + "HanZi0.png"},
      {HanziTempPicture(p, VariantTempNo(12, CopyVariant::Variant0000)), png + "HanZi12_0000.png"},
      {PinyinTempPicture(p, VariantTempNo(12, CopyVariant::Variant1111)), png + "PinYin12_1111.png"},
      {HanziTempPicture(p, VariantTempNo(12, CopyVariant::Plain)), png + "HanZi12.png"},
      {HanziTempPicture(p, TracingTempNo(7)), png + "HanZit0007.png"},
      {BihuaTempPicture(p, StrokeStepTempNo(3, 12)), png + "BiHua3_0012.png"},
      {QuestionPinyinTempPicture(p, 1), png + "HanZiQSTPinYin1.png"},
      {QuestionHanziTempPicture(p, 2), png + "HanZiQSTHanZi2.png"},
      {CopybookSpacerPicture(p), png + "spacer.png"},
      {ResourcePicture(p, "17"), root + "AppData/Resource/png/17.png"},
      {GamePicture(p, "Green", 4), root + "AppData/Resource/Game/png/Green-HZ4.png"},
      {TestPicture(p, 3, "Answer2"), root + "AppData/Resource/Test/png/3-TestQst-Answer2.png"},
      {StrokeTypePicture(p, 28), root + "AppData/Resource/png/bihua/28.png"},
      {StrokeStepKey("好", 3), "好0003"},
  };
  // Each pair is checked on its own, so one wrong builder does not hide the others.
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

// Every picture of a long list has a name of its own: an item's variants, tracing copy and stroke
// steps never meet another item's pictures or the spacer.
TEST(PictureNames, NoTwoPicturesOfAListShareAName) {
  const PathTable p = PathTable::For("/z/");
  std::map<std::string, std::string> owner;
  auto claim = [&](const std::string& name, const std::string& who) {
    // On a duplicate, emplace leaves the map as it was, fresh is false and it points at the
    // earlier owner, so the failure names both.
    auto [it, fresh] = owner.emplace(name, who);
    EXPECT_TRUE(fresh) << name << " is both " << it->second << " and " << who;
  };
  claim(CopybookSpacerPicture(p), "spacer");
  // Items sit at digit-count boundaries and repeated digits: 1000 against tracing copies, 1 and
  // 10000 against the 0000 variant, 1111 and 11111 against the 1111 variant, and 9999 against the
  // spacer.
  for (int item : {0, 1, 9, 10, 100, 999, 1000, 1111, 9999, 10000, 11111, 12345}) {
    const std::string i = std::to_string(item);
    claim(HanziTempPicture(p, VariantTempNo(item, CopyVariant::Plain)), i);
    claim(HanziTempPicture(p, VariantTempNo(item, CopyVariant::Variant0000)), i + " 0000");
    claim(HanziTempPicture(p, VariantTempNo(item, CopyVariant::Variant1111)), i + " 1111");
    claim(HanziTempPicture(p, TracingTempNo(item)), i + " tracing");
    // Steps of one, two and three digits all pad to four and are checked against every other name
    // claimed so far.
    for (int step : {1, 11, 111}) claim(BihuaTempPicture(p, StrokeStepTempNo(item, step)), i + " step");
  }
}

TEST(PictureNames, FixedPicturesAndGameColours) {
  // Every fixed picture, including those built from commonFolder, is expected under
  // AppData/Common/png/.
  const PathTable p = PathTable::For("/z/");
  const std::string c = "/z/AppData/Common/png/";
  const std::pair<FixedPicture, const char*> fixed[] = {
      {FixedPicture::Blank, "blank.png"},           {FixedPicture::GrayBlank, "GrayBlank.png"},
      {FixedPicture::HanZiGrid, "HanZiGrid.png"},   {FixedPicture::PinYinGrid, "PinYinGrid.png"},
      {FixedPicture::GrayBlankMiZiGe, "GrayBlankMiZiGe.png"}, {FixedPicture::HZQuestion, "HZQuestion.png"},
      {FixedPicture::CrossGreen, "CrossGreen.png"}, {FixedPicture::TickGreen, "TickGreen.png"},
      {FixedPicture::SoftPYGreenQst, "SoftPYGreenQst.png"},
  };
  for (const auto& [which, name] : fixed) EXPECT_EQ(FixedPicturePath(p, which), c + name);

  // Bold and Red both expect 0, since neither has a source.
  const std::pair<const char*, int> colours[] = {{"HZUI", 100}, {"Black", 100}, {"Green", 101},
                                                 {"Blue", 102},  {"Bold", 0},    {"Red", 0}};
  for (const auto& [word, source] : colours) EXPECT_EQ(GameColourSource(word), source) << word;
}

}  // namespace
}  // namespace zintra
