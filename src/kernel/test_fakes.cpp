/*
 * Implements RouterHost's claiming methods and its start-up run. Panes and commands are kept only
 * when IdOwners accepts their claim, and commands are claimed per id and layer.
 */
#include "kernel/test_fakes.h"

namespace zintra::testing {

void RouterHost::AddPane(int paneId, PaneFactory make) {
  if (owners_.Claim("窗格", std::to_string(paneId), owner_)) panes[paneId] = std::move(make);
}

void RouterHost::AddCommand(int id, CommandRouter::Handler handler, CommandRouter::UpdateRule rule,
                            CommandLayer layer) {
  // The key joins id and layer, so "7/0" and "7/1" are separate claims and one id may have one
  // owner per layer.
  if (owners_.Claim("命令", std::to_string(id) + "/" + std::to_string(int(layer)), owner_))
    router.Register(id, std::move(handler), std::move(rule), layer);
}

void RouterHost::AddGuardedCommand(int id, std::function<void()> handler, CommandRouter::UpdateRule rule,
                                   CommandLayer layer) {
  AddCommand(
      id,
      [this, handler = std::move(handler)] {
        // With no guard set, the handler always runs.
        if (guard && guard->RefuseWhenBusy()) return;
        if (handler) handler();
      },
      std::move(rule), layer);
}

void RouterHost::RunStartupSteps() {
  // std::map visits steps in ascending order, so step 0 runs before step 1; jobs within a step run
  // in registration order.
  for (auto& [step, jobs] : startupSteps)
    for (auto& job : jobs) job();
}

}  // namespace zintra::testing
