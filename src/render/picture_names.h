#pragma once
// Where each prepared picture goes, and the shipped pictures that stand in when a store has
// none. Pages refer to these files by the same names, so every writer and page builder takes
// its names from here.
#include <string>
#include <string_view>

#include "core/path_table.h"
#include "core/temporary_pictures.h"

namespace zintra {

// Shipped pictures, never extracted.
enum class FixedPicture {
  Blank,            // empty cell
  GrayBlank,        // grey empty cell
  HanZiGrid,        // empty character writing grid
  PinYinGrid,       // empty pinyin writing lines
  GrayBlankMiZiGe,  // grey empty grid with diagonals
  HZQuestion,       // question-mark cell
  CrossGreen,       // test marks
  TickGreen,
  SoftPYGreenQst,
};
std::string FixedPicturePath(const PathTable& paths, FixedPicture picture);
// One of the 28 stroke-type pictures of the stroke palette, 1-based.
std::string StrokeTypePicture(const PathTable& paths, int number);

// The number part of a temporary name. Copybooks show three variants of an item (the item's
// own number, then with "_0000" and "_1111" appended), a tracing copy under "t" and the number
// in four digits, and stroke-order steps under the number, "_" and the step in four digits.
// Each kind has its own shape, so no item's picture can take another's name (with bare digits
// item 1000's own picture was its tracing copy, and item 1's "0000" variant item 10000's own).
std::string TempNo(int item);
enum class CopyVariant { Plain, Variant0000, Variant1111 };
std::string VariantTempNo(int item, CopyVariant variant);
std::string TracingTempNo(int item);
std::string StrokeStepTempNo(int item, int step);
// The step store's key of a stroke-order step: the character and the step in four digits.
std::string StrokeStepKey(std::string_view character, int step);

// Temporary pictures of the current list (temporary picture folder).
std::string PinyinTempPicture(const PathTable& paths, std::string_view tempNo);
std::string HanziTempPicture(const PathTable& paths, std::string_view tempNo);
std::string BihuaTempPicture(const PathTable& paths, std::string_view tempNo);
std::string QuestionPinyinTempPicture(const PathTable& paths, std::string_view tempNo);
std::string QuestionHanziTempPicture(const PathTable& paths, std::string_view tempNo);
// The white spacer that the tracing copybook puts after every fourteenth character (not a
// number: item 9999 has its own).
std::string CopybookSpacerPicture(const PathTable& paths);
inline std::string PinyinTempPicture(const PathTable& p, int item) { return PinyinTempPicture(p, TempNo(item)); }
inline std::string HanziTempPicture(const PathTable& p, int item) { return HanziTempPicture(p, TempNo(item)); }
inline std::string QuestionPinyinTempPicture(const PathTable& p, int item) {
  return QuestionPinyinTempPicture(p, TempNo(item));
}
inline std::string QuestionHanziTempPicture(const PathTable& p, int item) {
  return QuestionHanziTempPicture(p, TempNo(item));
}

// Component or choice picture `strNo` of the character exercise (Resource/png).
std::string ResourcePicture(const PathTable& paths, std::string_view strNo);

// Game cell picture: a colour word and the cell number ("HZ%d").
std::string GamePicture(const PathTable& paths, std::string_view colourWord, int cell);
// The picture source a game colour word is extracted from; 0 for "Bold" (a copy the game makes)
// and for words that have none.
int GameColourSource(std::string_view colourWord);

// Test question picture: the 0-based question count and the picture's role ("PY%d", "HZ%d",
// "Answer1" ...).
std::string TestPicture(const PathTable& paths, int questionCount, std::string_view role);

}  // namespace zintra
