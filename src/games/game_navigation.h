#pragma once
// What the games dialog's page browser does with a click.
#include <functional>
#include <string>

#include "render/pseudo_address.h"

namespace zintra {

// The games dialog: a cell click is a move of the game in progress, chosen by the content mode.
class GameNavigation {
 public:
  void OnBeforeNavigate(const std::string& address, int contentMode, bool& cancel) const;

  render::AddressHandler onWordLinkMove;  // 51
  render::AddressHandler onAssemblyMove;  // 52
  render::AddressHandler onChainMove;     // 53 and 54 share one handler
};

}  // namespace zintra
