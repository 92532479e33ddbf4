#pragma once
// "zintra sheet": a practice sheet's PDF (and its answer sheet) from a text file, without a
// window, for a teacher's batch work.
namespace zintra {

// Runs "sheet ..." and returns its exit status; -1 when the arguments are not a sheet command.
int RunSheetCommand(int argc, char** argv);

}  // namespace zintra
