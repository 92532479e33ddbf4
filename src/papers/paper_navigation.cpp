#include "papers/paper_navigation.h"

namespace zintra {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

void TestNavigation::OnBeforeNavigate(const std::string& address, bool& cancel) const {
  cancel = false;
  if (!StartsWith(address, render::kAnswerClick)) return;
  cancel = true;
  if (onAnswer) onAnswer(render::PseudoPayload(address, render::kAnswerClick));
}

}  // namespace zintra
