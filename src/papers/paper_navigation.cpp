#include "papers/paper_navigation.h"

namespace zintra {

void TestNavigation::OnBeforeNavigate(const std::string& address, bool& cancel) const {
  cancel = false;
  if (!render::IsClickOf(address, render::kAnswerClick)) return;
  cancel = true;
  if (onAnswer) onAnswer(render::PseudoPayload(address, render::kAnswerClick));
}

}  // namespace zintra
