#pragma once
// What the converter leaves out: every page of a document gets "[title]" at the top and the
// publisher, "第N页/共M页" and the address at the bottom, and the document gets its outline.
// The stamps are drawn with Qt's PDF writer (so the Chinese text carries its font) and laid over
// the converter's pages with qpdf. Needs a QGuiApplication (fonts).
#include <string>

namespace zintra {

struct PdfStamp {
  std::string title;    // shown between square brackets at the top
  std::string address;  // bottom right
};

inline constexpr const char* kPublisher = "汀岚软件";

// The page counter at the bottom of page `page` (from 1) of `pages`.
std::string PageCounter(int page, int pages);

// Reads `input`, writes `output` with the stamps and the outline. False with `error` (Chinese)
// when the input is not a readable PDF or the output cannot be written.
bool StampDocument(const std::string& input, const std::string& output, const PdfStamp& stamp,
                   std::string* error);

}  // namespace zintra
