#include "games/game_navigation.h"

namespace zintra {

void GameNavigation::OnBeforeNavigate(const std::string& address, int contentMode, bool& cancel) const {
  cancel = false;
  if (!render::IsClickOf(address, render::kHanziClick)) return;
  cancel = true;
  switch (contentMode) {
    case 51: render::Dispatch(onWordLinkMove, address); break;
    case 52: render::Dispatch(onAssemblyMove, address); break;
    case 53:
    case 54: render::Dispatch(onChainMove, address); break;
    default: break;
  }
}

}  // namespace zintra
