#pragma once
// A click in a page arrives as a navigation to a pseudo-address, a scheme word, a colon and the
// payload ("clickpart:3"). The receiving dialog cancels it before the browser acts on it and
// turns it into a call of its own; these are the dialogs' rules, without the widgets.
#include <functional>
#include <string>
#include <string_view>

namespace zintra {
class QueryLayer;
}

namespace zintra::render {

inline constexpr std::string_view kStrokeClick = "clickbihua:";
inline constexpr std::string_view kPartClick = "clickpart:";
inline constexpr std::string_view kHanziClick = "clickhanzi:";
inline constexpr std::string_view kAnswerClick = "clickanswer:";

// What a handler makes of an address: every occurrence of the prefix removed, blanks trimmed.
std::string PseudoPayload(std::string_view address, std::string_view prefix);

using AddressHandler = std::function<void(const std::string& address)>;

// The character exercise's page browser: a stroke-type or component click goes to its answer
// handler; every navigation is logged.
class ExerciseNavigation {
 public:
  explicit ExerciseNavigation(const QueryLayer& log) : log_(log) {}
  void OnBeforeNavigate(const std::string& address, bool& cancel) const;

  AddressHandler onStrokeAnswer;  // whole address, "clickbihua:N"
  AddressHandler onPartAnswer;    // whole address, "clickpart:N"

 private:
  const QueryLayer& log_;
};

// The games dialog: a cell click is a move of the game in progress, chosen by the content mode.
class GameNavigation {
 public:
  void OnBeforeNavigate(const std::string& address, int contentMode, bool& cancel) const;

  AddressHandler onWordLinkMove;  // 51
  AddressHandler onAssemblyMove;  // 52
  AddressHandler onChainMove;     // 53 and 54 share one handler
};

// The test dialog: a click on an answer gives the answer text.
class TestNavigation {
 public:
  void OnBeforeNavigate(const std::string& address, bool& cancel) const;

  std::function<void(const std::string& answer)> onAnswer;
};

}  // namespace zintra::render
