#include "frame/termination_signals.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>
#include <signal.h>

namespace zintra {
namespace {

// A signal reaches the event loop as a call of `quit`, and only there (never inside the handler).
TEST(TerminationSignals, TermAndIntAskTheEventLoopToQuit) {
  QObject owner;
  int quits = 0;
  QuitOnTerminationSignals(&owner, [&] { ++quits; });
  for (int signo : {SIGTERM, SIGINT}) {
    const int before = quits;
    ASSERT_EQ(::raise(signo), 0);
    EXPECT_EQ(quits, before);  // the process lives on; the work waits for the event loop
    for (int i = 0; i < 100 && quits == before; ++i)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(quits, before + 1);
  }
}

}  // namespace
}  // namespace zintra
