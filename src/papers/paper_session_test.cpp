#include "papers/paper_session.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zintra::papers {
namespace {

// A paper of `correct.size()` questions whose correct positions are given in paper order (the
// page order is undone by recording page k's question with the answer the paper expects).
PaperSession Paper(const std::vector<int>& correct) {
  PaperSession s;
  s.Begin("20261214033000");
  const int n = static_cast<int>(correct.size());
  std::vector<Question> pages(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    pages[static_cast<std::size_t>(i)].correct = correct[static_cast<std::size_t>(i)];
    pages[static_cast<std::size_t>(i)].keyWord = "词" + std::to_string(i);
  }
  for (int i = 0; i < n; ++i) s.Record(i, pages[static_cast<std::size_t>(i)]);
  s.Finish(n, 1700000000);
  return s;
}

void AnswerAll(PaperSession& s, const std::vector<bool>& right) {
  for (int q = 1; q <= s.count(); ++q) {
    s.current = q;
    const int c = std::stoi(s.Correct(q));
    s.RecordAnswer(right[static_cast<std::size_t>(q - 1)] ? std::to_string(c) : std::to_string(c % 4 + 1));
  }
}

TEST(PaperSession, BatchTogglesEveryKindFromTheAllMarker) {
  PaperSession s;
  EXPECT_TRUE(std::all_of(s.switches.begin(), s.switches.end(), [](bool b) { return b; }));
  s.ToggleAll();
  EXPECT_TRUE(std::none_of(s.switches.begin(), s.switches.end(), [](bool b) { return b; }));
  s.Toggle(3);
  s.ToggleAll();  // the marker is off, so everything comes on
  EXPECT_TRUE(std::all_of(s.switches.begin(), s.switches.end(), [](bool b) { return b; }));
}

TEST(PaperSession, ThePageOrderIsAPermutationAndTheTablesFollowIt) {
  PaperSession s = Paper({1, 2, 3, 4, 1, 2, 3, 4, 1, 2});
  std::vector<int> pages;
  for (int q = 1; q <= s.count(); ++q) {
    pages.push_back(s.PageOf(q));
    EXPECT_EQ(s.KeyWord(q), "词" + std::to_string(s.PageOf(q) - 1));
    EXPECT_EQ(s.Correct(q), std::to_string((s.PageOf(q) - 1) % 4 + 1));
  }
  std::sort(pages.begin(), pages.end());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(pages[static_cast<std::size_t>(i)], i + 1);
}

TEST(PaperSession, AnsweringMovesToTheNextUnansweredQuestionThenBackToTheFirst) {
  PaperSession s = Paper({1, 2, 3, 4});
  s.current = 3;
  EXPECT_EQ(s.RecordAnswer("2"), 4);
  s.current = 4;
  EXPECT_EQ(s.RecordAnswer("1"), 1);  // nothing after 4: back to the first unanswered
  s.current = 1;
  EXPECT_EQ(s.RecordAnswer("1"), 2);
  s.current = 2;
  EXPECT_EQ(s.RecordAnswer("1"), std::nullopt);
  EXPECT_EQ(s.FirstUnanswered(), 0);
}

TEST(PaperSession, ScoresAndLogsOncePerPaper) {
  struct Case {
    std::vector<bool> right;
    int score;
  };
  for (const Case& c : {Case{{true, false, true, false, true, false, false}, 42}, Case{{true, true, true}, 100},
                        Case{{false, false}, 0}}) {
    PaperSession s = Paper(std::vector<int>(c.right.size(), 2));
    s.switches.fill(false);
    s.switches[1] = s.switches[8] = s.switches[9] = true;
    AnswerAll(s, c.right);
    const auto marks = s.HandIn();
    EXPECT_TRUE(s.answerMode());
    const auto score = s.TakeScore(marks);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->score, c.score);
    const int right = static_cast<int>(std::count(c.right.begin(), c.right.end(), true));
    EXPECT_EQ(score->notice, "共" + std::to_string(c.right.size()) + "题,对" + std::to_string(right) + "题,得" +
                                 std::to_string(c.score) + "分。");
    EXPECT_EQ(score->log, score->notice + "题型:拼音辨别 选词填空 附加题");
    EXPECT_FALSE(s.TakeScore(s.HandIn()));  // the key is spent
  }
}

TEST(PaperSession, RedoKeepsTheWrongQuestionsAndRightAnswersStillCount) {
  PaperSession all = Paper({1, 2, 3});
  AnswerAll(all, {true, true, true});
  all.HandIn();
  EXPECT_TRUE(all.Redo().empty());
  EXPECT_TRUE(all.answerMode());

  PaperSession s = Paper({1, 2, 3, 4});
  AnswerAll(s, {true, false, true, false});
  s.current = 3;
  s.HandIn();
  EXPECT_EQ(s.Redo(), (std::vector<int>{2, 4}));
  EXPECT_FALSE(s.answerMode());
  EXPECT_EQ(s.current, 2);
  EXPECT_EQ(s.FirstUnanswered(), 2);
  EXPECT_FALSE(s.Answer(1).empty());
  s.current = 2;
  s.RecordAnswer(s.Correct(2));
  const auto marks = s.HandIn();
  EXPECT_EQ(marks, (std::vector<bool>{true, true, true, false}));
}

TEST(PaperSession, ColoursTheNumbersByModeAndAnswer) {
  struct Case {
    bool handedIn;
    std::string answer;  // the correct answer is "2"
    std::vector<NumberColour> colours;
  };
  const std::vector<Case> cases = {
      {false, "", {}},
      {false, "3", {{"3", ".//green//3.png"}}},
      {true, "2", {{"2", ".//green//2.png"}}},
      {true, "3", {{"2", ".//green//2.png"}, {"3", ".//red//3.png"}}},
      {true, "", {{"2", ".//green//2.png"}}},
  };
  for (const Case& c : cases) {
    PaperSession s = Paper({2});
    s.current = 1;
    if (!c.answer.empty()) s.RecordAnswer(c.answer);
    if (c.handedIn) s.HandIn();
    EXPECT_EQ(s.Colours(), c.colours) << c.handedIn << c.answer;
  }
}

}  // namespace
}  // namespace zintra::papers
