#include "exercises/exercise_navigation.h"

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

struct Calls {
  std::vector<std::string> stroke, part;
};

TEST(ExerciseNavigation, ClicksGoToTheirAnswerPathPrefixedOnesAreSwallowedPagesProceedAllAreLogged) {
  testing::ScratchFolder dir;
  const PathTable paths = PathTable::For(dir.path());
  QueryLayer query(paths);
  ExerciseNavigation nav(query);
  Calls calls;
  nav.onStrokeAnswer = [&](const std::string& a) { calls.stroke.push_back(a); };
  nav.onPartAnswer = [&](const std::string& a) { calls.part.push_back(a); };

  struct Case {
    std::string address;
    bool cancel;
    std::vector<std::string> stroke, part;
  };
  const std::string page = dir.path() + "AppData/Resource/HanZiPartClick.html";
  const std::vector<Case> cases = {
      {"clickpart:3", true, {}, {"clickpart:3"}},
      {"clickbihua:28", true, {"clickbihua:28"}, {}},
      {"clickbihua: 5 ", true, {"clickbihua: 5 "}, {}},
      // A base path in front of the click: cancelled, no answer.
      {"/opt/zintra/AppData/Resource/clickpart:3", true, {}, {}},
      {"file:///opt/zintra/AppData/Resource/clickbihua:1", true, {}, {}},
      {"xclickpart", true, {}, {}},
      // The component word is matched without its colon, the stroke word only with it.
      {"/tmp/clickbihua.html", false, {}, {}},
      {"clickPart:3", false, {}, {}},
      {"clickhanzi:HZ1", false, {}, {}},
      {page, false, {}, {}},
      {"", false, {}, {}},
  };
  for (const Case& c : cases) {
    calls = {};
    bool cancel = !c.cancel;
    nav.OnBeforeNavigate(c.address, cancel);
    EXPECT_EQ(cancel, c.cancel) << c.address;
    EXPECT_EQ(calls.stroke, c.stroke) << c.address;
    EXPECT_EQ(calls.part, c.part) << c.address;
  }
  // One line per navigation, clicks and pages alike, in the program folder's log.
  std::string expected;
  for (const Case& c : cases) expected += c.address + "\n";
  EXPECT_EQ(ReadFileBytes(dir.path() + "logfile.txt"), std::optional<std::string>(expected));

  // Without handlers a click is still cancelled.
  ExerciseNavigation bare(query);
  bool cancel = false;
  bare.OnBeforeNavigate("clickpart:1", cancel);
  EXPECT_TRUE(cancel);
}

}  // namespace
}  // namespace zintra
