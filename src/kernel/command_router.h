#pragma once
// Command routing: each owner registers a handler and an update rule per command id. A command
// goes to the view first, then the frame, then the application; the ribbon asks the update
// rules to enable and check its elements.
#include <functional>
#include <map>
#include <string>

namespace zintra {

struct CommandState {
  bool enabled = false;
  bool checked = false;
  bool operator==(const CommandState&) const = default;
};

// What a combo box or colour button hands its command.
struct CommandEvent {
  std::string text;  // the combo box text
  int color = -1;    // the chosen colour as r + 256 g + 65536 b
};

enum class CommandLayer { View = 0, Frame = 1, App = 2 };

class CommandRouter {
 public:
  using Handler = std::function<void(const CommandEvent&)>;
  using UpdateRule = std::function<CommandState()>;

  // Registers (or replaces) the owner's handler and update rule for `id`. Either may be empty.
  void Register(int id, Handler handler, UpdateRule rule = {}, CommandLayer layer = CommandLayer::Frame);
  void Register(int id, std::function<void()> handler, UpdateRule rule = {},
                CommandLayer layer = CommandLayer::Frame);
  void Unregister(int id, CommandLayer layer);

  // Runs the first handler in routing order; false when no owner handles `id`.
  bool Execute(int id, const CommandEvent& event = {}) const;
  // The first update rule in routing order; without one, a handled command is enabled and
  // unchecked and an unhandled one disabled.
  CommandState State(int id) const;
  bool HasHandler(int id) const;

  // Convenience rules.
  static UpdateRule Enabled();
  static UpdateRule CheckedWhile(std::function<bool()> condition);

 private:
  struct Entry {
    Handler handler;
    UpdateRule rule;
  };
  std::map<int, std::map<int, Entry>> entries_;  // id -> layer -> entry
};

}  // namespace zintra
