#include "games/game_navigation.h"

namespace zintra {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void Call(const render::AddressHandler& handler, const std::string& address) {
  if (handler) handler(address);
}

}  // namespace

void GameNavigation::OnBeforeNavigate(const std::string& address, int contentMode, bool& cancel) const {
  cancel = false;
  if (!StartsWith(address, render::kHanziClick)) return;
  cancel = true;
  switch (contentMode) {
    case 51: Call(onWordLinkMove, address); break;
    case 52: Call(onAssemblyMove, address); break;
    case 53:
    case 54: Call(onChainMove, address); break;
    default: break;
  }
}

}  // namespace zintra
