#include "exercises/exercise_navigation.h"

#include "core/gbk_text.h"
#include "core/query_layer.h"

namespace zintra {

void ExerciseNavigation::OnBeforeNavigate(const std::string& address, bool& cancel) const {
  cancel = false;
  log_.AppendLog(address);
  if (render::IsClickOf(address, render::kStrokeClick)) {
    cancel = true;
    render::Dispatch(onStrokeAnswer, address);
  } else if (render::IsClickOf(address, render::kPartClick)) {
    cancel = true;
    render::Dispatch(onPartAnswer, address);
  } else if (gbk::Contains(address, render::kStrokeClick) || gbk::Contains(address, "clickpart")) {
    // The browser has put a base path in front of a click: swallow it, it is no page.
    cancel = true;
  }
}

}  // namespace zintra
