#pragma once
// The sheet pages: one HTML page per sheet task, made only of the prepared pictures, which the
// converter turns into the PDF. Widths and heights are CSS pixels; a copybook cell is 56.
#include <functional>
#include <string>
#include <vector>

#include "core/path_table.h"

namespace zintra {

// What a writer needs to know of an item besides its picture numbers.
struct SheetItemKinds {
  std::function<bool(const std::string&)> isPunctuation;
  std::function<bool(const std::string&)> isRealCharacter;  // only characters with a record
  std::function<int(int item)> strokeCount;                 // stroke-step pictures of item i
};

// The pictures' addresses as the page refers to them: relative to the page's own folder, so the
// page and its pictures can be converted from wherever the program folder lies.
class SheetPictures {
 public:
  SheetPictures(const PathTable& paths, const std::string& pageFile);
  std::string Pinyin(const std::string& tempNo) const;
  std::string Hanzi(const std::string& tempNo) const;
  std::string Bihua(const std::string& tempNo) const;
  std::string Blank() const { return blank_; }
  std::string Grid() const { return grid_; }
  std::string Spacer() const { return spacer_; }

 private:
  std::string Relative(const std::string& file) const;
  const PathTable& paths_;
  std::string folder_, blank_, grid_, spacer_;
};

// The page of `taskState` (1, 2, 3, 5, 6, 7, 9, 10, 12 and the answer sheets 101, 103, 109)
// for the items of the last annotation; empty for any other state.
std::string SheetPage(int taskState, const std::vector<std::string>& items, const SheetItemKinds& kinds,
                      const SheetPictures& pictures, bool strokePictures);

// The answer sheet that follows a sheet, or 0 when it has none.
int AnswerSheetOf(int taskState);
// The document suffix of a sheet task ("_看拼音写汉字" ...); empty for other states.
std::string SheetSuffix(int taskState);

}  // namespace zintra
