#pragma once
// SIGTERM and SIGINT (a logout, `kill`, Ctrl+C in the terminal) end the program the way its own
// close does, so that the settings are written and the converters ended.
#include <functional>

class QObject;

namespace zintra {

// From now on SIGTERM and SIGINT run `quit` on the event loop of `owner`'s thread. The handler
// only writes a byte to a pipe (nothing else is safe inside a signal handler); a notifier on
// the pipe's other end calls `quit`. Installed once per process; a second call replaces `quit`.
void QuitOnTerminationSignals(QObject* owner, std::function<void()> quit);

}  // namespace zintra
