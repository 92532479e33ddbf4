#include "papers/paper_navigation.h"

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
}  // namespace zintra
