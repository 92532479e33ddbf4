#include "command_line.h"

#include <cstdio>
#include <string>

#include "core/annotation.h"
#include "core/extraction.h"
#include "core/gbk_text.h"
#include "core/reference_check.h"
#include "core/text_import.h"
#include "core/zintra_app.h"

namespace zintra {
namespace {

constexpr const char* kUsage =
    "用法 / usage:\n"
    "  zintra                      start the program\n"
    "  zintra characters FILE      the distinct characters of the text, one a line\n"
    "  zintra phrases FILE         the dictionary phrases of the text, longest first\n"
    "  zintra annotate FILE        every token of the text with its pinyin: token(reading)\n"
    "  zintra --help               this text\n"
    "FILE may be UTF-8 (with or without BOM), UTF-16 with BOM or GB18030.\n";

void Print(const std::string& s) { std::fwrite(s.data(), 1, s.size(), stdout); }

}  // namespace

int RunCommandLine(int argc, char** argv) {
  if (argc < 2) return -1;
  const std::string command = argv[1];
  if (command == "--help" || command == "-h") {
    Print(kUsage);
    return 0;
  }
  if (command != "characters" && command != "phrases" && command != "annotate") return -1;
  if (argc != 3) {
    std::fprintf(stderr, "zintra %s: give one file\n%s", command.c_str(), kUsage);
    return 2;
  }
  const ImportedText in = ImportTextFile(argv[2]);
  if (!in.ok) {
    std::fprintf(stderr, "zintra %s: %s\n", command.c_str(), in.error.c_str());
    return 1;
  }
  CZintraApp app;
  app.InitCore();
  if (const auto data = CheckReferenceData(app.paths, app.lists, ReferenceScope::Lexical); !data.ok()) {
    std::fprintf(stderr, "zintra %s: %s\n", command.c_str(), data.Message().c_str());
    return 3;
  }
  const Lexicon lexicon = Lexicon::From(app.lists);
  if (command == "characters") {
    Print(JoinLines(ExtractCharacters(lexicon, in.text)));
  } else if (command == "phrases") {
    Print(JoinLines(ExtractPhrases(lexicon, gbk::Trim(in.text))));
  } else {
    const Annotator annotator(lexicon, app.lists.punctuation);
    Print(Annotator::PinyinBox(annotator.AnnotateText(in.text)));
  }
  return 0;
}

}  // namespace zintra
