#include "exercises/exercise_navigation.h"

#include "core/gbk_text.h"
#include "core/query_layer.h"

namespace zintra {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void Call(const render::AddressHandler& handler, const std::string& address) {
  if (handler) handler(address);
}

}  // namespace

void ExerciseNavigation::OnBeforeNavigate(const std::string& address, bool& cancel) const {
  cancel = false;
  log_.AppendLog(address);
  if (StartsWith(address, render::kStrokeClick)) {
    cancel = true;
    Call(onStrokeAnswer, address);
  } else if (StartsWith(address, render::kPartClick)) {
    cancel = true;
    Call(onPartAnswer, address);
  } else if (gbk::Contains(address, render::kStrokeClick) || gbk::Contains(address, "clickpart")) {
    // The browser has put a base path in front of a click: swallow it, it is no page.
    cancel = true;
  }
}

}  // namespace zintra
