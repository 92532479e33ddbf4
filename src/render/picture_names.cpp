/*
 * Builds the file names of prepared and shipped pictures from the PathTable's folders and
 * patterns. Patterns carry tokens such as TempNo, strNo, GameNo and TempPngNo, and Fill replaces
 * them in the file name only. Number parts come from TempNo and its variants, padded by
 * FourDigits.
 */
#include "render/picture_names.h"

#include <cstdio>

#include "core/gbk_text.h"

namespace zintra {
namespace {

// Fills a token of a pattern's file name; the folder part is left alone, since a program folder
// may well hold one of the tokens.
std::string Fill(const std::string& pattern, std::string_view token, std::string_view value) {
  // For a pattern /opt/a/xTempNo.png the prefix /opt/a/ is kept and only xTempNo.png goes to
  // gbk::ReplaceAll.
  const std::size_t name = pattern.rfind('/') + 1;  // npos + 1 == 0 for a bare name
  return pattern.substr(0, name) + gbk::ReplaceAll(std::string_view(pattern).substr(name), token, value);
}

std::string FourDigits(int n) {
  char buf[16];
  // Zero-padded to at least four digits: 7 gives 0007 and 12345 stays 12345.
  std::snprintf(buf, sizeof buf, "%04d", n);
  return buf;
}

}  // namespace

std::string FixedPicturePath(const PathTable& p, FixedPicture picture) {
  switch (picture) {
    case FixedPicture::Blank: return p.blankPng;
    case FixedPicture::GrayBlank: return p.grayBlankPng;
    case FixedPicture::HanZiGrid: return p.hanziGridPng;
    case FixedPicture::PinYinGrid: return p.pinyinGridPng;
    case FixedPicture::GrayBlankMiZiGe: return p.grayBlankMiZiGePng;
    case FixedPicture::HZQuestion: return p.questionPng;
    // These two are built from the common folder; the others come straight from PathTable fields.
    case FixedPicture::CrossGreen: return p.commonFolder + "png/CrossGreen.png";
    case FixedPicture::TickGreen: return p.commonFolder + "png/TickGreen.png";
    case FixedPicture::SoftPYGreenQst: return p.softPinyinQuestionPng;
  }
  // Reached only for a value outside the enumerators; CopyFixedPicture treats the empty path as a
  // missing picture.
  return {};
}

std::string StrokeTypePicture(const PathTable& p, int number) {
  return p.resourceFolder + "png/bihua/" + std::to_string(number) + ".png";
}

std::string TempNo(int item) { return std::to_string(item); }

// Item 12 gives 12, 12_0000 or 12_1111.
std::string VariantTempNo(int item, CopyVariant variant) {
  switch (variant) {
    case CopyVariant::Variant0000: return TempNo(item) + "_0000";
    case CopyVariant::Variant1111: return TempNo(item) + "_1111";
    case CopyVariant::Plain: break;
  }
  return TempNo(item);
}

// Item 7 gives t0007.
std::string TracingTempNo(int item) { return "t" + FourDigits(item); }

// Item 3, step 12 gives 3_0012.
std::string StrokeStepTempNo(int item, int step) { return TempNo(item) + "_" + FourDigits(step); }

// No separator: 好 with step 3 gives 好0003.
std::string StrokeStepKey(std::string_view character, int step) { return std::string(character) + FourDigits(step); }

std::string PinyinTempPicture(const PathTable& p, std::string_view n) { return Fill(p.pinyinTempPattern, "TempNo", n); }
std::string HanziTempPicture(const PathTable& p, std::string_view n) { return Fill(p.hanziTempPattern, "TempNo", n); }
std::string BihuaTempPicture(const PathTable& p, std::string_view n) { return Fill(p.bihuaTempPattern, "TempNo", n); }
std::string QuestionPinyinTempPicture(const PathTable& p, std::string_view n) {
  return Fill(p.qstPinyinTempPattern, "TempNo", n);
}
std::string QuestionHanziTempPicture(const PathTable& p, std::string_view n) {
  return Fill(p.qstHanziTempPattern, "TempNo", n);
}

std::string CopybookSpacerPicture(const PathTable& p) { return p.tempPngFolder + "spacer.png"; }

std::string ResourcePicture(const PathTable& p, std::string_view strNo) { return Fill(p.partPngPattern, "strNo", strNo); }

std::string GamePicture(const PathTable& p, std::string_view colourWord, int cell) {
  // The cell first, so that a colour word is never searched for a token.
  return Fill(Fill(p.gamePngPattern, "TempPngNo", "HZ" + std::to_string(cell)), "GameNo", colourWord);
}

int GameColourSource(std::string_view colourWord) {
  if (colourWord == "HZUI" || colourWord == "Black") return 100;
  if (colourWord == "Green") return 101;
  if (colourWord == "Blue") return 102;
  // Any other word, Bold included, has no source.
  return 0;
}

std::string TestPicture(const PathTable& p, int questionCount, std::string_view role) {
  // The count is filled before the role; 3 and Answer2 give 3-TestQst-Answer2.png in the test
  // picture folder.
  return Fill(Fill(p.testPngPattern, "-TestNo-", std::to_string(questionCount)), "-TempPngNo-", role);
}

}  // namespace zintra
