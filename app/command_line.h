#pragma once
// The program's work without a window: what the catalogue's commands would put into their
// boxes, printed one item a line, for scripts and teachers.

namespace zintra {

// Returns -1 when the arguments are not a command-line request (start the window), otherwise
// the exit code.
int RunCommandLine(int argc, char** argv);

}  // namespace zintra
