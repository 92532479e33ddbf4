#include "render/pseudo_address.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/path_table.h"
#include "core/query_layer.h"
#include "core/test_support.h"
#include "core/text_file.h"

namespace zintra::render {
namespace {

TEST(PseudoPayload, RemovesThePrefixWhereverItIsAndTrims) {
  EXPECT_EQ(PseudoPayload("clickpart:3", kPartClick), "3");
  EXPECT_EQ(PseudoPayload("clickanswer: 好人 ", kAnswerClick), "好人");
  EXPECT_EQ(PseudoPayload("clickhanzi:HZ1", kHanziClick), "HZ1");
  EXPECT_EQ(PseudoPayload("clickbihua:", kStrokeClick), "");
  EXPECT_EQ(PseudoPayload("a clickpart:b", kPartClick), "a b");
}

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

TEST(TestNavigation, AnAnswerClickGivesTheAnswerText) {
  TestNavigation nav;
  std::vector<std::string> answers;
  nav.onAnswer = [&](const std::string& a) { answers.push_back(a); };
  struct Case {
    std::string address;
    bool cancel;
    std::vector<std::string> answers;
  };
  const std::vector<Case> cases = {
      {"clickanswer:B", true, {"B"}},
      {"clickanswer: 学习 ", true, {"学习"}},
      {"clickanswer:", true, {""}},
      {"/opt/zintra/AppData/Resource/Test/TestQst3.html", false, {}},
      {"/base/clickanswer:B", false, {}},
  };
  for (const Case& c : cases) {
    answers.clear();
    bool cancel = !c.cancel;
    nav.OnBeforeNavigate(c.address, cancel);
    EXPECT_EQ(cancel, c.cancel) << c.address;
    EXPECT_EQ(answers, c.answers) << c.address;
  }
}

}  // namespace
}  // namespace zintra::render
