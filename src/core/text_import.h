#pragma once
// Reading a learner's text file the way the file import does: any of the usual encodings,
// lines joined with line feeds; binary and oversized files are refused.
#include <string>

namespace zintra {

struct ImportedText {
  bool ok = false;
  std::string text;   // every line followed by a line feed
  std::string error;  // the notice to show when not ok
};

constexpr std::size_t kMaxImportBytes = 16u * 1024 * 1024;

ImportedText ImportTextFile(const std::string& path);
// The same for bytes already read (standard input).
ImportedText ImportTextBytes(const std::string& bytes);

}  // namespace zintra
