#include "sheets/sheet_pages.h"

#include <filesystem>

#include "render/picture_names.h"
#include "sheets/picture_preparation.h"

namespace zintra {

namespace {

constexpr int kRowCells = 16;

std::string Img(const std::string& src, int w, int h) {
  return "<img src=\"" + src + "\" width=" + std::to_string(w) + "px height=" + std::to_string(h) + "px />";
}
std::string Cell(const std::string& src, int w, int h) { return "<td>" + Img(src, w, h) + "</td>"; }

// Writes the body of one page; each writer is one of the sheet layouts.
class PageWriter {
 public:
  PageWriter(const std::vector<std::string>& items, const SheetItemKinds& kinds, const SheetPictures& pics,
             bool strokePictures)
      : items_(items), kinds_(kinds), pics_(pics), strokes_(strokePictures) {}

  // States 1, 3, 9 and 103: spacer row, pinyin row, character row per written line.
  void Grouped(bool pinyinRow, bool characterRow, bool fillWithGrids) {
    out_ += "<table>\n";
    const std::size_t n = items_.size();
    std::size_t i = 0;
    while (i < n) {
      out_ += "<tr>";
      for (int c = 0; c < kRowCells; ++c) out_ += Cell(pics_.Blank(), 56, 8);
      out_ += "</tr>\n";
      std::size_t j = i;
      while (j < n && j - i < kRowCells && items_[j] != "#") ++j;
      // A mark right after a full line ends that line too, so it opens no empty one.
      const bool endedAtMark = j < n && items_[j] == "#";
      const std::size_t count = j - i;
      if (pinyinRow) {
        out_ += "<tr>";
        for (std::size_t k = i; k < j; ++k) out_ += Cell(pics_.Pinyin(TempNo(static_cast<int>(k))), 56, 28);
        out_ += "</tr>\n";
      }
      if (characterRow) {
        out_ += "<tr>";
        for (std::size_t k = i; k < j; ++k) out_ += Cell(pics_.Hanzi(TempNo(static_cast<int>(k))), 56, 56);
        if (fillWithGrids && endedAtMark && count > 0)
          for (std::size_t k = count; k < kRowCells; ++k) out_ += Cell(pics_.Grid(), 56, 56) + " ";
        out_ += "</tr>\n";
      }
      i = endedAtMark ? j + 1 : j;
    }
    out_ += "</table>\n";
  }

  // State 2 and the answer sheets 101 and 109: the characters row by row.
  void Rows(int size) {
    out_ += "<table>\n<tr>";
    int inRow = 0;
    for (std::size_t k = 0; k < items_.size(); ++k) {
      if (items_[k] == "#" || inRow == kRowCells) {
        out_ += "</tr>\n<tr>";
        inRow = 0;
        if (items_[k] == "#") continue;
      }
      out_ += Cell(pics_.Hanzi(TempNo(static_cast<int>(k))), size, size);
      ++inRow;
    }
    out_ += "</tr>\n</table>\n";
  }

  // State 12: each item beside an empty grid, eight pairs a row.
  void Spaced() {
    out_ += "<table>\n<tr>";
    int pairs = 0;
    for (std::size_t k = 0; k < items_.size(); ++k) {
      if (items_[k] == "#") continue;
      if (pairs == 8) {
        out_ += "</tr>\n<tr>";
        pairs = 0;
      }
      out_ += Cell(pics_.Hanzi(TempNo(static_cast<int>(k))), 56, 56) + Cell(pics_.Grid(), 56, 56);
      ++pairs;
    }
    out_ += "</tr>\n</table>\n";
  }

  // State 5.
  void Writing() {
    for (int i : Written()) {
      PinyinLine(i);
      Variants(i);
      for (int g = 0; g < 12; ++g) out_ += Img(pics_.Grid(), 56, 56);
      out_ += "<br>\n";
    }
    out_ += "<br>\n";
  }

  // State 6.
  void Tracing() {
    int shown = 0;
    for (std::size_t k = 0; k < items_.size(); ++k) {
      if (!kinds_.isRealCharacter(items_[k])) continue;
      const int i = static_cast<int>(k);
      PinyinLine(i);
      Variants(i);
      for (int c = 0; c < 12; ++c) out_ += Img(pics_.Hanzi(TracingTempNo(i)), 56, 56);
      out_ += "<br>\n";
      if (++shown % 14 == 0) out_ += Img(pics_.Spacer(), 56, 56) + "<br>\n";
    }
  }

  // State 7.
  void TracingAndWriting() {
    int shown = 0;
    for (int i : Written()) {
      PinyinLine(i);
      Variants(i);
      out_ += Img(pics_.Grid(), 56, 56) + Img(pics_.Grid(), 56, 56);
      for (int p = 0; p < 5; ++p) out_ += Img(pics_.Hanzi(TracingTempNo(i)), 56, 56) + Img(pics_.Grid(), 56, 56);
      out_ += "<br>\n";
      if (++shown % 14 == 0) out_ += Img(pics_.Blank(), 56, 56) + " <br>\n";
    }
    out_ += "<br>\n";
  }

  // State 10: every character with its copies, then practice rows of the first few.
  void Intensive() {
    const std::vector<int> written = Written();
    const int r = std::min<int>(4, static_cast<int>(written.size()));
    auto line = [this](const std::string& src) { out_ += Img(src, 56, 56) + "\n"; };
    for (int i : written) {
      if (strokes_) StrokeSteps(i, true);
      out_ += "<br>\n";
      line(pics_.Hanzi(TempNo(i)));
      for (int p = 0; p < 7; ++p) {
        line(pics_.Hanzi(TracingTempNo(i)));
        line(pics_.Grid());
      }
      out_ += "<br>\n";
    }
    out_ += "<br>\n";
    for (int i : written) {
      for (int p = 0; p < 7; ++p) {
        line(pics_.Hanzi(TracingTempNo(i)));
        line(pics_.Grid());
      }
      if (r == 3) line(pics_.Grid());
      out_ += "<br>\n";
    }
    out_ += "<br>\n<br>\n";
    auto copy = [&](int k) { line(pics_.Hanzi(TracingTempNo(k))); };
    auto grids = [&](int count) {
      for (int g = 0; g < count; ++g) line(pics_.Grid());
    };
    if (r == 2) {
      for (int row = 0; row < 5; ++row) {
        for (int g = 0; g < 3; ++g) {
          copy(0), copy(1), grids(2);
        }
        grids(2);
        out_ += "<br>\n";
      }
    } else if (r == 3) {
      for (int g = 0; g < 15; ++g) copy(0), copy(1), copy(2), grids(3);
    } else if (r == 4) {
      for (int row = 0; row < 5; ++row) {
        for (int k = 0; k < 4; ++k) copy(k);
        grids(4);
        out_ += "<br>\n";
      }
    }
    out_ += "<br>\n";
  }

  std::string Take() { return std::move(out_); }

 private:
  // The items a copybook writes: neither punctuation nor a line mark.
  std::vector<int> Written() const {
    std::vector<int> out;
    for (std::size_t k = 0; k < items_.size(); ++k)
      if (items_[k] != "#" && !kinds_.isPunctuation(items_[k])) out.push_back(static_cast<int>(k));
    return out;
  }
  void StrokeSteps(int i, bool lineFeeds) {
    const int count = kinds_.strokeCount ? kinds_.strokeCount(i) : 0;
    for (int s = 1; s <= count; ++s)
      out_ += Img(pics_.Bihua(StrokeStepTempNo(i, s)), 28, 28) + (lineFeeds ? "\n" : "");
  }
  void PinyinLine(int i) {
    for (auto v : {CopyVariant::Plain, CopyVariant::Variant0000, CopyVariant::Variant1111})
      out_ += Img(pics_.Pinyin(VariantTempNo(i, v)), 56, 28);
    if (strokes_) StrokeSteps(i, false);
    out_ += "<br>\n";
  }
  void Variants(int i) {
    for (auto v : {CopyVariant::Plain, CopyVariant::Variant0000, CopyVariant::Variant1111})
      out_ += Img(pics_.Hanzi(VariantTempNo(i, v)), 56, 56);
  }

  const std::vector<std::string>& items_;
  const SheetItemKinds& kinds_;
  const SheetPictures& pics_;
  bool strokes_;
  std::string out_;
};

}  // namespace

SheetPictures::SheetPictures(const PathTable& paths, const std::string& pageFile)
    : paths_(paths), folder_(std::filesystem::path(pageFile).parent_path().string()) {
  blank_ = Relative(FixedPicturePath(paths, FixedPicture::Blank));
  grid_ = Relative(FixedPicturePath(paths, FixedPicture::HanZiGrid));
  spacer_ = Relative(CopybookSpacerPicture(paths));
}

std::string SheetPictures::Relative(const std::string& file) const {
  const auto rel = std::filesystem::path(file).lexically_relative(folder_);
  return rel.empty() ? file : rel.generic_string();
}
std::string SheetPictures::Pinyin(const std::string& n) const { return Relative(PinyinTempPicture(paths_, n)); }
std::string SheetPictures::Hanzi(const std::string& n) const { return Relative(HanziTempPicture(paths_, n)); }
std::string SheetPictures::Bihua(const std::string& n) const { return Relative(BihuaTempPicture(paths_, n)); }

std::string SheetPage(int state, const std::vector<std::string>& items, const SheetItemKinds& kinds,
                      const SheetPictures& pictures, bool strokePictures) {
  PageWriter w(items, kinds, pictures, strokePictures);
  switch (state) {
    case kTaskPinyinToHanzi: w.Grouped(true, true, true); break;
    case kTaskHanziToPinyin: w.Grouped(true, true, false); break;
    case kTaskFillIn: w.Grouped(false, true, false); break;
    case kTaskHanziToPinyinAnswers: w.Grouped(true, false, false); break;
    case kTaskTextTracing: w.Rows(56); break;
    case kTaskPinyinToHanziAnswers:
    case kTaskFillInAnswers: w.Rows(28); break;
    case kTaskSpacedCopybook: w.Spaced(); break;
    case kTaskWritingCopybook: w.Writing(); break;
    case kTaskTracingCopybook: w.Tracing(); break;
    case kTaskTraceWriteCopybook: w.TracingAndWriting(); break;
    case kTaskIntensiveCopybook: w.Intensive(); break;
    default: return {};
  }
  const bool gb2316 = state == kTaskPinyinToHanzi || state == kTaskHanziToPinyin || state == kTaskHanziToPinyinAnswers;
  return std::string("<html>\n<head>\n") + "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
         (gb2316 ? "GB2316" : "GB2314") + "\">\n</head>\n<body>\n" + w.Take() + "</body>\n</html>\n";
}

int AnswerSheetOf(int state) {
  switch (state) {
    case kTaskPinyinToHanzi: return kTaskPinyinToHanziAnswers;
    case kTaskHanziToPinyin: return kTaskHanziToPinyinAnswers;
    case kTaskFillIn: return kTaskFillInAnswers;
    default: return 0;
  }
}

std::string SheetSuffix(int state) {
  switch (state) {
    case kTaskPinyinToHanzi: return "_看拼音写汉字";
    case kTaskTextTracing: return "_文本描红";
    case kTaskHanziToPinyin: return "_汉字注音";
    case kTaskWritingCopybook: return "_汉字书写字帖";
    case kTaskTracingCopybook: return "_汉字描红字帖";
    case kTaskTraceWriteCopybook: return "_汉字描红书写字帖";
    case kTaskFillIn: return "_汉字填空";
    case kTaskIntensiveCopybook: return "_汉字强化字帖";
    case kTaskSpacedCopybook: return "_汉字间隔字帖";
    default: return {};
  }
}

}  // namespace zintra
