/*
 * Keeps, for each command id, a map from routing layer to a handler and an update rule. Because
 * std::map orders its int keys upward, View (0) comes before Frame (1), which comes before App
 * (2). Execute, State and HasHandler each walk that order and use the first layer that has what
 * they need. So one id's handler and rule may come from different layers.
 */
#include "kernel/command_router.h"

namespace zintra {

void CommandRouter::Register(int id, Handler handler, UpdateRule rule, CommandLayer layer) {
  // operator[] creates the id's inner map on first use and replaces any earlier entry of the same
  // layer, handler and rule together.
  entries_[id][static_cast<int>(layer)] = Entry{std::move(handler), std::move(rule)};
}

void CommandRouter::Register(int id, std::function<void()> handler, UpdateRule rule, CommandLayer layer) {
  Handler h;
  // An empty no-argument function stays an empty Handler, so Execute and HasHandler pass over this
  // layer instead of calling a wrapper that does nothing.
  if (handler) h = [handler = std::move(handler)](const CommandEvent&) { handler(); };
  Register(id, std::move(h), std::move(rule), layer);
}

void CommandRouter::Unregister(int id, CommandLayer layer) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  it->second.erase(static_cast<int>(layer));
  // Drops the id once its last layer is gone, so State falls back to the default {false, false}.
  if (it->second.empty()) entries_.erase(it);
}

bool CommandRouter::Execute(int id, const CommandEvent& event) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return false;
  // Rule-only layers are skipped. For example, a View entry with only a rule and a Frame entry
  // with a handler run the Frame handler.
  for (const auto& [layer, entry] : it->second) {
    if (entry.handler) {
      // The handler may re-register commands; run a copy.
      Handler h = entry.handler;
      h(event);
      return true;
    }
  }
  return false;
}

CommandState CommandRouter::State(int id) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return {};
  for (const auto& [layer, entry] : it->second)
    if (entry.rule) return entry.rule();
  // No layer has a rule: enabled exactly when some layer has a handler, and never checked.
  return {HasHandler(id), false};
}

bool CommandRouter::HasHandler(int id) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return false;
  for (const auto& [layer, entry] : it->second)
    if (entry.handler) return true;
  return false;
}

CommandRouter::UpdateRule CommandRouter::Enabled() {
  return [] { return CommandState{true, false}; };
}

CommandRouter::UpdateRule CommandRouter::CheckedWhile(std::function<bool()> condition) {
  // The condition is called on every State call, so the checked mark follows its current value.
  return [condition = std::move(condition)] { return CommandState{true, condition()}; };
}

}  // namespace zintra
