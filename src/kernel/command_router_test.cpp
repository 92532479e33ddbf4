/*
 * Checks how CommandRouter's State combines handlers and rules, that the lowest registered layer
 * handles a command, that unregistering exposes the next layer, and that event fields reach a
 * handler that takes a CommandEvent.
 */
#include "kernel/command_router.h"

#include <gtest/gtest.h>

namespace zintra {
namespace {

TEST(CommandRouter, StateFollowsHandlerAndRule) {
  CommandRouter r;
  bool flag = false;
  r.Register(1, [] {});                                          // handler only
  // The explicitly typed empty function selects the no-argument overload with no handler, so id 2
  // has only a rule.
  r.Register(2, std::function<void()>{}, CommandRouter::CheckedWhile([&] { return flag; }));  // rule only
  r.Register(3, [] {}, [] { return CommandState{false, false}; });  // rule disables
  EXPECT_EQ(r.State(1), (CommandState{true, false}));
  // CheckedWhile always enables; checked reads flag at each State call, hence false here and true
  // after flag is set.
  EXPECT_EQ(r.State(2), (CommandState{true, false}));
  flag = true;
  EXPECT_EQ(r.State(2), (CommandState{true, true}));
  EXPECT_EQ(r.State(3), (CommandState{false, false}));
  // Id 4 was never registered, so State returns the default-constructed state.
  EXPECT_EQ(r.State(4), (CommandState{false, false}));  // neither: disabled
  EXPECT_FALSE(r.Execute(4));
  EXPECT_FALSE(r.Execute(2));  // a rule alone runs nothing
}

TEST(CommandRouter, ViewBeforeFrameBeforeApplication) {
  CommandRouter r;
  std::string ran;
  r.Register(7, [&] { ran += "app"; }, {}, CommandLayer::App);
  r.Register(7, [&] { ran += "frame"; }, {}, CommandLayer::Frame);
  EXPECT_TRUE(r.Execute(7));
  EXPECT_EQ(ran, "frame");
  r.Register(7, [&] { ran += "+view"; }, {}, CommandLayer::View);
  // The View handler registered after Frame still runs first, appending "+view".
  r.Execute(7);
  EXPECT_EQ(ran, "frame+view");
  r.Unregister(7, CommandLayer::View);
  r.Unregister(7, CommandLayer::Frame);
  r.Execute(7);
  // With View and Frame removed, only the App entry remains and its handler appends "app".
  EXPECT_EQ(ran, "frame+viewapp");
}

TEST(CommandRouter, EventsReachValueHandlers) {
  CommandRouter r;
  CommandEvent seen;
  r.Register(9, CommandRouter::Handler([&](const CommandEvent& e) { seen = e; }));
  r.Execute(9, CommandEvent{"3次", 0x1299FF});
  EXPECT_EQ(seen.text, "3次");
  EXPECT_EQ(seen.color, 0x1299FF);
}

}  // namespace
}  // namespace zintra
