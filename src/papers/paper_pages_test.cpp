#include "papers/paper_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/gbk_text.h"
#include "core/test_support.h"
#include "core/text_file.h"

namespace zintra::papers {
namespace {

// A question page and its answer page over a fake picture source that has every character but
// 龘 and no pinyin at all.
TEST(PaperPages, QuestionPagesLinkTheNumbersAnswerPagesShowTheAnswer) {
  testing::ScratchFolder dir;
  std::filesystem::create_directories(dir.path() + "png");
  for (const char* fixed : {"q.png", "hz.png", "gray.png", "grid.png"}) ASSERT_TRUE(WriteFile(dir.path() + fixed, fixed));
  std::multiset<std::string> extracted;
  PaperPages pages({dir.path() + "TestQstTempNo.html", dir.path() + "png/-TestNo--TestQst--TempPngNo-.png",
                    dir.path() + "q.png", dir.path() + "hz.png", dir.path() + "gray.png", dir.path() + "grid.png"},
                   [&](int source, const std::string& key, const std::string& path) {
                     extracted.insert(std::to_string(source) + key);
                     return source == 100 && key != "龘" && WriteFile(path, key);
                   },
                   [](const std::string& word) { return word + "的意思"; });
  Question q;
  q.kind = 2;
  q.prompt = "请选择最恰当的汉字：";
  q.shown = {{"hǎo", "好", ShownCell::Hidden::Character}, {"rén", "人", ShownCell::Hidden::None}};
  q.options = {std::vector<std::string>{"好"}, {"如"}, {"龘"}, {"人"}};
  q.correct = 1;
  q.keyWord = "好人";
  ASSERT_TRUE(pages.Write(6, q, 1320));  // pictures of (1320 - 120) / 12 = 100 pixels
  const std::string question = *gbk::FromGb18030(*ReadFileBytes(pages.QuestionPage(7)));
  const std::string answer = *gbk::FromGb18030(*ReadFileBytes(pages.AnswerPage(7)));

  struct Case {
    std::string text;
    bool onQuestion, onAnswer;
  };
  const std::vector<Case> cases = {
      {R"(<a href="clickanswer:3"><img id="3" src=".\black\3.png")", true, false},
      {R"(<td><img id="3" src=".\black\3.png" width=95px height=95px /></td>)", false, true},
      {"正确答案：", false, true},
      {"好人:</strong></font>好人的意思", false, true},
      {R"(<img src=".\png\6-TestQst-HZ0.png" width=100px height=100px />)", true, true},  // the hidden 好
      {R"(<img src=".\png\6-TestQst-HZ1.png" width=100px height=100px />)", true, true},  // 人
      {R"(<img src=".\png\6-TestQst-Answer2.png" width=100px height=100px />)", true, true},
      {">龘</td>", true, true},  // no picture: the character itself
      {R"(<img src=".\png\6-TestQst-PY1.png" width=100px height=33px />)", true, true},  // grid for a missing syllable
  };
  for (const Case& c : cases) {
    EXPECT_EQ(question.find(c.text) != std::string::npos, c.onQuestion) << c.text;
    EXPECT_EQ(answer.find(c.text) != std::string::npos, c.onAnswer) << c.text;
  }
  EXPECT_EQ(*ReadFileBytes(dir.path() + "png/6-TestQst-HZ0.png"), "hz.png");
  EXPECT_EQ(*ReadFileBytes(dir.path() + "png/6-TestQst-PY1.png"), "grid.png");
  EXPECT_EQ(extracted.count("100好"), 1u);  // for option 1 only: the shown one is hidden

  // A second question showing 人 again uses the picture already cut out.
  ASSERT_TRUE(pages.Write(7, q, 1320));
  EXPECT_EQ(extracted.count("100人"), 1u);
  EXPECT_NE(gbk::FromGb18030(*ReadFileBytes(pages.QuestionPage(8)))->find("6-TestQst-HZ1.png"), std::string::npos);
}

}  // namespace
}  // namespace zintra::papers
