// The learning pane and the card pane over fake views, a small program folder and a manual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/gbk_text.h"
#include "core/lexicon.h"
#include "core/test_support.h"
#include "core/text_file.h"
#include "kernel/command_ids.h"
#include "kernel/pane_ids.h"
#include "kernel/test_fakes.h"
#include "learning/hanzi_cards.h"
#include "learning/word_management.h"
#include "render/movie_fixture.h"
#include "render/state_movie_control.h"
#include "render/stroke_movie_state.h"

namespace zintra::learning {
namespace {

using Lines = std::vector<std::string>;
const QColor kGrey(160, 160, 160);
const QColor kBrown(193, 133, 63);

using render::testing::StateControl;

class FakeWordView : public WordManagementView {
 public:
  void ShowItems(const Lines& i) override {
    items = i;
    selected.reset();
  }
  std::optional<int> SelectedItem() const override { return selected; }
  void SelectItem(int index) override { selected = index; }
  bool PaneVisible() const override { return false; }
  void SetInformationLine(const std::string& text) override { info = text; }
  void ShowPage(const std::string& path) override { pages.push_back(path); }
  void ShowEmptyPage() override { pages.push_back("empty"); }
  int PageWidth() const override { return 850; }
  render::MovieControl& StrokeMovie() override { return strokes; }
  render::MovieControl& ComponentMovie() override { return components; }
  std::string ReadClipboard() override { return clipboard; }
  void OpenLookupMenu() override { ++menus; }

  Lines items, pages;
  std::optional<int> selected;
  std::string info, clipboard;
  int menus = 0;
  StateControl strokes, components;
};

// 二 (two components) and 十 (one), both with two-stroke movies; 二 has a word.
class LearningPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.InitCore(folder.path());
    app.lists.forms = {"二", "一,一", "[1][2]", "十", "十", "[1-2]"};
    app.lists.basicPhrases = {"二", "十二"};
    app.lists.characterRecords = {"二", "èr", "二", "2", "两", "", "十", "shí", "十", "2", "", ""};
    fakes.lexicon.Set(Lexicon({"十二"}, {"shí èr"}, app.lists.characterRecords));
    ASSERT_TRUE(WriteFile(app.paths.strokeNames, gbk::ToGb18030("二\r\n横 横\r\n十\r\n横 竖\r\n")));
    testing::MakeStore(app.paths.movieStore, "create table tablename(strkeyword text, content blob)",
                       "insert into tablename values(?, cast(? as blob))",
                       {{std::string("二"), render::WriteStrokeMovie(render::testing::TinyMovie(2))},
                        {std::string("十"), render::WriteStrokeMovie(render::testing::TinyMovie(2))}});
    services = std::make_unique<Services>(fakes.Over(app));
    fakes.frame.router = &host.router;
    timers = std::make_unique<TimerSet>(clock, [this](int id) { words->OnTimer(id); });
    words = std::make_unique<WordManagementController>(
        host, *services, view, *timers, [](std::function<void()> work, std::function<void()> done) {
          work();
          done();
        });
    app.currentCharacters = {" 二", "十"};
    for (auto& hook : host.viewsResetHooks) hook();
  }
  void Advance(std::int64_t ms) { AdvanceTo(clock, *timers, clock.NowMs() + ms); }
  void Click(int item) {
    view.selected = item;
    words->ItemClicked();
    Advance(200);
  }
  std::string Notice() {
    const auto n = fakes.tasks.TakeNotice();
    return n ? n->text : "";
  }

  testing::ScratchFolder folder;
  CZintraApp app;
  testing::FakeServices fakes;
  testing::RouterHost host;
  std::unique_ptr<Services> services;
  ManualClock clock;
  std::unique_ptr<TimerSet> timers;
  FakeWordView view;
  std::unique_ptr<WordManagementController> words;
};

TEST_F(LearningPaneTest, TheWordListComesFromTheViewsListOrTellsTheLearnerToChooseFirst) {
  EXPECT_EQ(view.items, (Lines{"二", "十"}));  // the frame's reset refilled it
  host.router.Execute(ID_UNKOWNWORD);
  EXPECT_EQ(fakes.tasks.TakePosition(), "第0行/共2行");
  EXPECT_EQ(fakes.tasks.contentMode, 21);
  EXPECT_EQ(fakes.frame.pane, kWordManagementActivePane);

  app.currentCharacters.clear();
  for (auto& hook : host.viewsResetHooks) hook();
  host.router.Execute(ID_UNKOWNWORD);
  EXPECT_EQ(Notice(), kNoCharacters);
  EXPECT_TRUE(view.items.empty());
  EXPECT_EQ(fakes.frame.category, "学习");
}

TEST_F(LearningPaneTest, ShowingACharacterMakesItCurrentSpeaksItsWordsAndPlaysItGrey) {
  Click(0);
  EXPECT_EQ(app.currentCharacter, "二");
  EXPECT_EQ(app.records->LoadStudied(), Lines{"二"});
  EXPECT_EQ(fakes.tasks.TakePosition(), "第1个/共2个");
  EXPECT_EQ(fakes.speech.prompts, Lines{"二。十二。"});
  EXPECT_EQ(view.info, "拼音:èr 部首:二 笔画:2\n近义:两");
  EXPECT_EQ(view.pages.back(), app.paths.formPage);
  EXPECT_TRUE(std::filesystem::exists(app.paths.formPage));
  EXPECT_EQ(view.strokes.loads.back(), app.paths.tempFolder + "HanZi.swf");
  EXPECT_EQ(view.components.loads.back(), app.paths.tempFolder + "HanZi.swf");
  EXPECT_EQ(view.strokes.Colour(2, 9), kGrey);
  EXPECT_EQ(words->componentGroups(), (Lines{"1", "2"}));

  // 十 has no words: the blank page, only the character spoken, no information beyond its record.
  Click(1);
  EXPECT_EQ(view.pages.back(), app.paths.blankPage);
  EXPECT_EQ(fakes.speech.prompts.back(), "十。");
  EXPECT_EQ(app.currentCharacter, "十");
}

TEST_F(LearningPaneTest, RepetitionsGiveRoundsAndEachRoundStartsGrey) {
  // Two strokes: a round is steps 0, 1, 2 at 0.7 s each, and the tick after ends it.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {3, 3}};
  for (const auto& [repetitions, rounds] : cases) {
    app.readingOptions.repetitions = repetitions;
    Click(0);
    const std::int64_t start = clock.NowMs();
    const std::int64_t end = start + 700 * (3 * rounds + 1);
    AdvanceTo(clock, *timers, end - 1);
    EXPECT_TRUE(timers->IsRunning(kTimerStrokeRound)) << repetitions;
    EXPECT_EQ(words->round(), rounds) << repetitions;
    EXPECT_EQ(view.strokes.Colour(2, 9), kBrown) << repetitions;
    AdvanceTo(clock, *timers, end);
    EXPECT_FALSE(timers->IsRunning(kTimerStrokeRound)) << repetitions;
    EXPECT_EQ(words->currentIndex(), 1) << repetitions;
    if (rounds > 1) {  // the tick that ends round one greys the movie for round two
      Click(0);
      AdvanceTo(clock, *timers, clock.NowMs() + 700 * 4 - 1);
      EXPECT_EQ(view.strokes.Colour(1), kBrown);
      Advance(1);
      EXPECT_EQ(view.strokes.Colour(1), kGrey);
      EXPECT_EQ(words->round(), 2);
    }
    Advance(5000 * rounds);
  }
}

TEST_F(LearningPaneTest, AOneComponentCharacterIsPaintedThenGreyedEverySecond) {
  Click(1);  // 十: one group, strokes 1 to 2
  Advance(100 + 500);
  EXPECT_EQ(view.components.Colour(1), kBrown);
  EXPECT_EQ(view.components.Colour(2, 9), kBrown);
  Advance(500);
  EXPECT_EQ(view.components.Colour(1), kGrey);
  EXPECT_EQ(view.components.Colour(2), kGrey);
  Advance(500);
  EXPECT_EQ(view.components.Colour(2), kBrown);
  // 二: the first component, then the second, then grey again.
  Click(0);
  Advance(600);
  EXPECT_EQ(view.components.Colour(1), kBrown);
  EXPECT_EQ(view.components.Colour(2), kGrey);
  Advance(1000);
  EXPECT_EQ(view.components.Colour(2), kBrown);
  Advance(500);
  EXPECT_EQ(view.components.Colour(1), kGrey);
}

TEST_F(LearningPaneTest, KeypadPlusStopsAtTheLastItemWhileAutoPlayWraps) {
  view.selected = 0;
  const std::pair<int, int> steps[] = {{1, 1}, {1, 1}, {-1, 0}, {-1, 0}};
  for (const auto& [delta, expected] : steps) {
    words->StepSelection(delta);
    EXPECT_EQ(view.selected, expected);
  }
  Advance(200);
  fakes.speech.prompts.clear();

  app.readingOptions.repetitions = 1;
  words->ToggleAutoPlay();
  EXPECT_TRUE(host.router.State(ID_WORD_AUTOPLAY).checked);
  Advance(100 + 10 + 3 * 2800 + 100);
  Lines shown;
  for (const std::string& p : fakes.speech.prompts) shown.push_back(gbk::Characters(p).front());
  EXPECT_EQ(shown, (Lines{"二", "十", "二", "十"}));
  words->ToggleAutoPlay();
  Advance(10000);
  EXPECT_EQ(fakes.speech.prompts.size(), 4u);
  // An empty list has nothing to play.
  app.currentCharacters.clear();
  for (auto& hook : host.viewsResetHooks) hook();
  words->ToggleAutoPlay();
  Advance(100);
  EXPECT_EQ(Notice(), kNothingToPlay);
}

TEST_F(LearningPaneTest, RightClickLooksUpTheCopiedText) {
  view.clipboard = "  ";
  words->RightClicked();
  Advance(200);
  EXPECT_EQ(view.menus, 0);
  view.clipboard = " 好 ";
  words->RightClicked();
  Advance(200);
  EXPECT_EQ(view.menus, 1);
  words->LookUpCurrent();
  words->SpeakCurrent();
  EXPECT_EQ(fakes.dictionary.looked, Lines{"好"});
  EXPECT_EQ(fakes.speech.texts, Lines{"好"});
}

TEST_F(LearningPaneTest, RibbonSettingsOfThePane) {
  host.router.Execute(ID_WOED_READTIMES, CommandEvent{"5次"});
  EXPECT_EQ(app.readingOptions.repetitions, 5);
  host.router.Execute(ID_CIZUMODE_BASIC);
  EXPECT_TRUE(host.router.State(ID_CIZUMODE_BASIC).checked);
  EXPECT_FALSE(host.router.State(ID_CIZUMODE_RANDOM).checked);
  EXPECT_EQ(LeadingNumber("100次"), 100);
  EXPECT_EQ(LeadingNumber("次"), 0);
}

// ---- the character cards ---------------------------------------------------------------------

class FakeCardView : public HanZiCardView {
 public:
  void ShowCardList(const Lines& c) override { cards = c; }
  void HighlightCard(int line) override { cardLines.push_back(line); }
  void ShowWords(const Lines& w) override { words = w; }
  void HighlightWord(int line) override { wordLines.push_back(line); }
  void ShowPage(const std::string& path) override { pages.push_back(path); }
  std::string ComboText(int combo) const override { return combos.count(combo) ? combos.at(combo) : ""; }
  void SetComboText(int combo, const std::string& text) override { combos[combo] = text; }

  Lines cards, words, pages;
  std::vector<int> cardLines, wordLines;
  std::map<int, std::string> combos;
};

class CardPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.InitCore(folder.path());
    testing::MakeStore(app.paths.soundStore,
                       "create table tablename(strkeyword text, strhanzi text, ihanzilen int, "
                       "strpinyin text, strvoice text, content blob)",
                       "insert into tablename values(?, ?, ?, '', '', cast(? as blob))",
                       {{std::string("你好(nǐ hǎo)"), std::string("你好"), 2LL, std::string("mp3 nihao")},
                        {std::string("好好学习(hǎo hǎo xué xí)"), std::string("好好学习"), 4LL, std::string("mp3 4")},
                        {std::string("好(hǎo)"), std::string("好"), 1LL, std::string("mp3 hao")}});
    testing::MakeStore(app.paths.gifStore, "create table tablename(strkeyword text, content blob)",
                       "insert into tablename values(?, cast(? as blob))", {{std::string("好"), std::string("GIF89a")}});
    ASSERT_TRUE(WriteFile(app.paths.blankPng, "blank picture"));
    services = std::make_unique<Services>(fakes.Over(app));
    timers = std::make_unique<TimerSet>(clock, [this](int id) { cards->OnTimer(id); });
    cards = std::make_unique<HanZiCardController>(host, *services, view, *timers,
                                                  [this](std::function<void()> work, std::function<void()> done) {
                                                    work();
                                                    if (deferred) finish = std::move(done);
                                                    else done();
                                                  });
  }
  void Advance(std::int64_t ms) { AdvanceTo(clock, *timers, clock.NowMs() + ms); }
  std::string Gif() const { return ReadFileBytes(app.paths.gifFile).value_or(""); }

  testing::ScratchFolder folder;
  CZintraApp app;
  testing::FakeServices fakes;
  testing::RouterHost host;
  std::unique_ptr<Services> services;
  ManualClock clock;
  std::unique_ptr<TimerSet> timers;
  FakeCardView view;
  std::unique_ptr<HanZiCardController> cards;
  // With `deferred` a card's store work ends only when the test calls `finish`.
  bool deferred = false;
  std::function<void()> finish;
};

TEST_F(CardPaneTest, TheCardButtonWalksTheCurrentListCardByCardWordByWord) {
  app.currentCharacters = {"好", "你"};
  host.router.Execute(ID_HANZI_CARD);
  EXPECT_EQ(fakes.frame.shownPane, kHanZiCardPane);
  EXPECT_EQ(view.cards, (Lines{"好", "你"}));
  EXPECT_EQ(app.currentCharacter, "好");
  EXPECT_EQ(view.words, (Lines{"好(hǎo)", "你好(nǐ hǎo)", "好好学习(hǎo hǎo xué xí)"}));
  EXPECT_EQ(Gif(), "GIF89a");
  EXPECT_EQ(view.pages.back(), app.paths.gifPage);

  Advance(3000);
  EXPECT_EQ(view.wordLines, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(cards->currentWord(), "好好学习");
  ASSERT_EQ(fakes.audio.played.size(), 3u);
  EXPECT_EQ(ReadFileBytes(fakes.audio.played[1]).value_or(""), "mp3 nihao");

  // The words are used up: the next card, whose character has no animation.
  Advance(1000);
  EXPECT_EQ(view.cardLines, (std::vector<int>{0, 1}));
  EXPECT_EQ(app.currentCharacter, "你");
  EXPECT_EQ(view.words, Lines{"你好(nǐ hǎo)"});
  EXPECT_EQ(Gif(), "blank picture");
  Advance(2000);  // and round again to the first
  EXPECT_EQ(view.cardLines.back(), 0);

  // A click picks a card; one below the last line picks none.
  const std::size_t shown = view.cardLines.size();
  cards->CardLineClicked(std::nullopt);
  cards->CardLineClicked(2);
  EXPECT_EQ(view.cardLines.size(), shown);
  cards->CardLineClicked(1);
  EXPECT_EQ(view.cardLines.back(), 1);
  EXPECT_EQ(app.currentCharacter, "你");
}

TEST_F(CardPaneTest, WordsWaitForTheCardsStoreWork) {
  deferred = true;
  app.currentCharacters = {"好", "你"};
  host.router.Execute(ID_HANZI_CARD);
  EXPECT_TRUE(view.words.empty());
  EXPECT_TRUE(view.pages.empty());
  Advance(2000);  // the word timer finds no words yet and shows no further card
  EXPECT_TRUE(view.wordLines.empty());
  EXPECT_EQ(view.cardLines, std::vector<int>{0});
  ASSERT_TRUE(finish);
  finish();
  EXPECT_EQ(view.words.size(), 3u);
  EXPECT_EQ(view.pages, Lines{app.paths.gifPage});
  Advance(1000);
  EXPECT_EQ(view.wordLines, std::vector<int>{0});
}

TEST_F(CardPaneTest, AnEmptyCardListShowsNothing) {
  cards->ShowCard();
  host.router.Execute(ID_HANZI_CARD);  // no current characters either
  Advance(5000);
  EXPECT_TRUE(view.cardLines.empty());
  EXPECT_TRUE(view.pages.empty());
  EXPECT_TRUE(fakes.audio.played.empty());
  EXPECT_EQ(fakes.frame.shownPane, 0);
}

TEST_F(CardPaneTest, ReadingOptionsNeverStandStillInEitherOrder) {
  struct Case {
    int firstCombo;
    const char* first;
    int secondCombo;
    const char* second;
    int interval, repetitions;
    std::map<int, std::string> shown;
  };
  const Case cases[] = {
      {kIntervalCombo, "0秒", kRepetitionsCombo, "0次", 3000, 0, {{kIntervalCombo, "3秒"}, {kRepetitionsCombo, "0次"}}},
      {kRepetitionsCombo, "0次", kIntervalCombo, "0秒", 0, 1, {{kIntervalCombo, "0秒"}, {kRepetitionsCombo, "1次"}}},
      {kRepetitionsCombo, "5次", kIntervalCombo, " 12秒 ", 12000, 5, {{kIntervalCombo, " 12秒 "}, {kRepetitionsCombo, "5次"}}},
  };
  for (const Case& c : cases) {
    app.readingOptions = ReadingOptions{};
    view.combos.clear();
    for (const auto& [combo, text] : {std::pair{c.firstCombo, c.first}, std::pair{c.secondCombo, c.second}}) {
      view.combos[combo] = text;
      cards->ComboClosed(combo);
      Advance(499);
      Advance(1);
    }
    EXPECT_EQ(app.readingOptions.intervalMs, c.interval) << c.first << c.second;
    EXPECT_EQ(app.readingOptions.repetitions, c.repetitions) << c.first << c.second;
    EXPECT_EQ(view.combos, c.shown) << c.first << c.second;
  }
  view.combos[kOrderCombo] = "随机";
  cards->ComboClosed(kOrderCombo);
  Advance(500);
  EXPECT_EQ(app.readingOptions.order, 1);

  const std::tuple<const char*, int, int, int> texts[] = {
      {"顺序", 0, 0, 3}, {"100秒", 0, 100000, 3}, {"12次", 0, 0, 12}, {"两次", 0, 0, 3}, {"", 0, 0, 3}};
  for (const auto& [text, order, interval, repetitions] : texts) {
    EXPECT_EQ(OrderFromText(text), order) << text;
    EXPECT_EQ(IntervalFromText(text), interval) << text;
    EXPECT_EQ(RepetitionsFromText(text), repetitions) << text;
  }
  EXPECT_EQ(CardCharacter(" 好(hǎo) "), "好");
  EXPECT_EQ(CardCharacter("(好"), "(好");
  EXPECT_EQ(CardScrollLines(16, 0, 20), 0);
  EXPECT_EQ(CardScrollLines(18, 0, 20), 16);
}

}  // namespace
}  // namespace zintra::learning
