#include "render/pseudo_address.h"

#include "core/gbk_text.h"
#include "core/query_layer.h"

namespace zintra::render {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void Call(const AddressHandler& handler, const std::string& address) {
  if (handler) handler(address);
}

}  // namespace

std::string PseudoPayload(std::string_view address, std::string_view prefix) {
  return gbk::Trim(gbk::ReplaceAll(address, prefix, ""));
}

void ExerciseNavigation::OnBeforeNavigate(const std::string& address, bool& cancel) const {
  cancel = false;
  log_.AppendLog(address);
  if (StartsWith(address, kStrokeClick)) {
    cancel = true;
    Call(onStrokeAnswer, address);
  } else if (StartsWith(address, kPartClick)) {
    cancel = true;
    Call(onPartAnswer, address);
  } else if (gbk::Contains(address, kStrokeClick) || gbk::Contains(address, "clickpart")) {
    // The browser has put a base path in front of a click: swallow it, it is no page.
    cancel = true;
  }
}

void GameNavigation::OnBeforeNavigate(const std::string& address, int contentMode, bool& cancel) const {
  cancel = false;
  if (!StartsWith(address, kHanziClick)) return;
  cancel = true;
  switch (contentMode) {
    case 51: Call(onWordLinkMove, address); break;
    case 52: Call(onAssemblyMove, address); break;
    case 53:
    case 54: Call(onChainMove, address); break;
    default: break;
  }
}

void TestNavigation::OnBeforeNavigate(const std::string& address, bool& cancel) const {
  cancel = false;
  if (!StartsWith(address, kAnswerClick)) return;
  cancel = true;
  if (onAnswer) onAnswer(PseudoPayload(address, kAnswerClick));
}

}  // namespace zintra::render
