#pragma once
// The start-up check of the reference data: every file there, every store opening with its
// table and holding at least the rows that its build report promises. Cheap enough to run at
// every start (no integrity check of the large stores).
#include <map>
#include <string>
#include <vector>

#include "core/path_table.h"
#include "core/reference_lists.h"
#include "core/notices.h"

namespace zintra {

enum class ReferenceScope {
  All,      // the window: every file some feature reads
  Lexical,  // the command line: what extraction and annotation read
};

struct ReferenceFault {
  std::string file;  // the file's name in AppData/Common
  std::string what;  // "缺失", "已损坏", ...
};

struct ReferenceCheck {
  std::vector<ReferenceFault> faults;
  bool nothingThere = false;  // not one reference file: the data was never built here
  std::string commonFolder;
  std::string rebuildCommand;

  bool ok() const { return faults.empty(); }
  // One line naming what is wrong and the command that rebuilds the data; empty when ok.
  std::string Message() const;
  // The same, short enough for the notice window.
  std::string ShortMessage() const;
  StartupProblem AsProblem() const { return {ShortMessage(), Message()}; }
};

// `lists` are the reference lists already loaded at start: the phrase store and the character
// records are judged by what was read from them, not read a second time.
ReferenceCheck CheckReferenceData(const PathTable& paths, const ReferenceLists& lists,
                                  ReferenceScope scope = ReferenceScope::All);

// The figures of BUILD-REPORT.md that are plain numbers, by file and figure name.
std::map<std::string, std::map<std::string, long long>> ReadBuildReport(const std::string& path);

// The command that rebuilds the reference data of the program in `paths`.
std::string RebuildCommand(const PathTable& paths);

}  // namespace zintra
