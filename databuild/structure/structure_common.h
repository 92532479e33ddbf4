#pragma once
// What the structure stages share: which characters a profile builds, writing a GB18030 list,
// spreading work over threads, and the report's counting of left-out characters.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "build_context.h"
#include "structure/sources.h"

namespace databuild::structure {

// Writes lines (UTF-8 in memory) as a GB18030 text file, one item a line; throws BuildError.
void WriteList(const BuildContext& ctx, const std::string& fileName, const std::vector<std::string>& lines);

// Runs body(i) for i in [0, count) on ctx.threads threads; body must only touch slot i.
void ParallelFor(const BuildContext& ctx, std::size_t count, const std::function<void(std::size_t)>& body);

// The characters with stroke data that a profile names: every one for the full profile; for the
// test profile its characters and their components.
std::vector<std::string> StrokeScope(const BuildContext& ctx, const DecompositionTable& decompositions);

// A stage's input files; a source that is missing yields a marker instead of an exception, so
// that the stage runs and its run names the missing source.
std::vector<std::string> StageInputs(const BuildContext& ctx, const std::function<std::vector<std::string>()>& list);
// The inputs of the stages that read the decompositions, the stroke letters and the stroke data.
std::vector<std::string> StrokeStageInputs(const BuildContext& ctx);

// Copies the licence files of the named npm packages (and Unihan's) to Common/LICENSES/.
void CopyLicences(const BuildContext& ctx, const std::vector<std::string>& packages);

// True when `component` occurs in the decomposition tree of `character` (a few levels deep).
bool ContainsComponent(const DecompositionTable& table, const std::string& character,
                       const std::string& component, int depth = 4);

// Counts left-out characters per reason and writes them, with a few examples, to the report.
class LeftOutTally {
 public:
  void Add(const std::string& reason, const std::string& character);
  void Report(const BuildContext& ctx, const std::string& file) const;
  int Total() const;

 private:
  std::map<std::string, std::vector<std::string>> byReason_;
};

}  // namespace databuild::structure
