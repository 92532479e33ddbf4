#include "games/game_navigation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/path_table.h"
#include "core/query_layer.h"
#include "core/test_support.h"
#include "core/text_file.h"

namespace zintra {
namespace {

TEST(GameNavigation, ACellClickIsAMoveOfTheGameInProgress) {
  GameNavigation nav;
  std::vector<std::string> moves;
  nav.onWordLinkMove = [&](const std::string& a) { moves.push_back("51 " + a); };
  nav.onAssemblyMove = [&](const std::string& a) { moves.push_back("52 " + a); };
  nav.onChainMove = [&](const std::string& a) { moves.push_back("53 " + a); };
  struct Case {
    std::string address;
    int mode;
    bool cancel;
    std::vector<std::string> moves;
  };
  const std::vector<Case> cases = {
      {"clickhanzi:HZ3", 51, true, {"51 clickhanzi:HZ3"}},
      {"clickhanzi:HZ3", 52, true, {"52 clickhanzi:HZ3"}},
      {"clickhanzi:HZ3", 53, true, {"53 clickhanzi:HZ3"}},
      {"clickhanzi:HZ3", 54, true, {"53 clickhanzi:HZ3"}},
      // No game in progress: the click is still no page.
      {"clickhanzi:HZ3", 0, true, {}},
      {"/base/clickhanzi:HZ3", 52, false, {}},
      {"clickpart:1", 52, false, {}},
      {"/opt/zintra/AppData/Resource/Game/HanZiGame-2.html", 52, false, {}},
  };
  for (const Case& c : cases) {
    moves.clear();
    bool cancel = !c.cancel;
    nav.OnBeforeNavigate(c.address, c.mode, cancel);
    EXPECT_EQ(cancel, c.cancel) << c.address << " " << c.mode;
    EXPECT_EQ(moves, c.moves) << c.address << " " << c.mode;
  }
}

}  // namespace
}  // namespace zintra
