/*
 * Drives the demonstration window through the ID_SHOW_HANZI_STROKE command in a scratch program
 * folder holding stroke names and a three-stroke movie for 三. The frame and the dialog run on
 * separate manual clocks. Only Advance moves the dialog's clock and runs its due timers, so every
 * stroke step happens at a chosen moment. The tests check the window's placement, the recording
 * and notice handling around the command, its refusal while a worker runs, and reuse after
 * closing.
 */
#include "learning/show_hanzi_stroke_dlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "core/gbk_text.h"
#include "core/test_support.h"
#include "core/text_file.h"
#include "frame/frame_controller.h"
#include "kernel/command_ids.h"
#include "kernel/test_fakes.h"
#include "learning/stroke_demo_commands.h"
#include "render/movie_fixture.h"
#include "render/shockwave_flash.h"

namespace zintra {
namespace {

// The demonstration window and its command in a program folder holding one movie (三) and its
// stroke names.
class StrokeDemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.InitCore(folder.path());
    // The names file lists the character on one line and its stroke names on the next. Three names
    // give the stroke count of 3 checked below.
    ASSERT_TRUE(WriteFile(app.paths.strokeNames, gbk::ToGb18030("三\r\n横 横 横\r\n")));
    // The movie store is keyed by character; its blob is a small three-stroke movie.
    zintra::testing::MakeStore(app.paths.movieStore, "create table tablename(strkeyword text, content blob)",
                               "insert into tablename values(?, cast(? as blob))",
                               {{std::string("三"), render::WriteStrokeMovie(render::testing::TinyMovie(3))}});
    frame = std::make_unique<FrameController>(app, frameClock, view);
    // Switching to the manual clock rebuilds the demo. RegisterStrokeDemo then rebuilds it again
    // over the connected services, so it keeps that clock.
    dlg.UseClock(clock);
    services = std::make_unique<Services>(fakes.Over(app, frame->tasks(), *frame));
    RegisterStrokeDemo(*frame, *services, dlg);
  }
  // Joins any worker so none outlives the fixture it uses.
  void TearDown() override { frame->tasks().JoinWorker(); }
  void Advance(std::int64_t ms) { AdvanceTo(clock, dlg.timers(), clock.NowMs() + ms); }
  std::vector<std::string> Unmastered() const { return app.records->LoadUnmastered(); }

  zintra::testing::ScratchFolder folder;
  CZintraApp app;
  ManualClock frameClock, clock;
  FrameView view;
  std::unique_ptr<FrameController> frame;
  zintra::testing::FakeServices fakes;
  std::unique_ptr<Services> services;
  CShowHanZiStrokeDlg dlg;
};

TEST_F(StrokeDemoWindowTest, APopUpOfFourHundredPixelsCentredOnTheScreenThatThePlayerFills) {
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_TRUE(dlg.isWindow());
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("汀岚汉字汉语学习软件"));
  EXPECT_EQ(dlg.size(), QSize(400, 400));
  EXPECT_EQ(dlg.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
  dlg.show();
  // The resize reaches resizeEvent, which stretches the player over the whole client area.
  dlg.resize(300, 220);
  EXPECT_EQ(dlg.player()->geometry(), QRect(0, 0, 300, 220));
  dlg.hide();
}

TEST_F(StrokeDemoWindowTest, TheCommandDemonstratesTheCurrentCharacterAndMarksItUnmastered) {
  app.currentCharacter = "三";
  frame->Execute(ID_SHOW_HANZI_STROKE);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.demo().strokeCount(), 3);
  EXPECT_EQ(dlg.player()->state().loadedPath().toStdString(), app.paths.tempFolder + "HanZiShow.swf");
  EXPECT_EQ(dlg.player()->state().Find("011")->movieColour, QColor(160, 160, 160));
  EXPECT_EQ(Unmastered(), std::vector<std::string>{"三"});
  EXPECT_EQ(app.records->LoadStudied(), std::vector<std::string>{"三"});
  // The command leaves no suppression behind for someone else's notice.
  frame->PostNotice(3, "保存成功！", 3);
  ASSERT_TRUE(frame->tasks().TakeNotice());

  // 1800 ms is past the first stroke step at 1200 ms and its 50 ms part ticks, so the element
  // checked has turned dark cyan.
  Advance(1800);
  EXPECT_EQ(dlg.player()->state().Find("019")->movieColour, QColor(0, 139, 139));
  // At 3000 ms the step after the third stroke exceeds the stroke count, and the window hides.
  Advance(1200);
  EXPECT_FALSE(dlg.isVisible());

  // Without a current character: the notice, nothing shown, nothing recorded.
  app.currentCharacter.clear();
  frame->Execute(ID_SHOW_HANZI_STROKE);
  const auto notice = frame->tasks().TakeNotice();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->text, "没有指定需要演示笔画的汉字。");
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(Unmastered(), std::vector<std::string>{"三"});
}

TEST_F(StrokeDemoWindowTest, TheCommandIsRefusedWhileATaskRuns) {
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  // The worker blocks until released, keeping a task running, so the guarded command is refused
  // with a notice instead of demonstrating.
  ASSERT_TRUE(frame->tasks().StartWorker([gate] { gate.wait(); }));
  app.currentCharacter = "三";
  frame->Execute(ID_SHOW_HANZI_STROKE);
  // The worker is released only after the command, so TearDown's join can return.
  release.set_value();
  const auto notice = frame->tasks().TakeNotice();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->text, "有任务在进行中");
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_TRUE(Unmastered().empty());
}

TEST_F(StrokeDemoWindowTest, ClosingHidesTheWindowStopsItsTimersAndKeepsItReusable) {
  app.currentCharacter = "三";
  frame->Execute(ID_SHOW_HANZI_STROKE);
  // At 1300 ms the first stroke is being painted part by part.
  Advance(1300);
  ASSERT_TRUE(dlg.timers().IsRunning(520));
  dlg.close();
  EXPECT_FALSE(dlg.isVisible());
  // Closing stops every timer, so nothing is left due.
  EXPECT_EQ(dlg.timers().NextDue(), std::nullopt);
  const QColor part = dlg.player()->state().Find("013")->movieColour;
  Advance(3000);
  // Three more seconds change nothing, so painting has truly stopped rather than merely being
  // hidden.
  EXPECT_EQ(dlg.player()->state().Find("013")->movieColour, part);

  // The same window restarts from step 0 with its step timer running again, and it hides 3000 ms
  // later, as on the first run.
  frame->Execute(ID_SHOW_HANZI_STROKE);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_TRUE(dlg.timers().IsRunning(510));
  Advance(3000);
  EXPECT_FALSE(dlg.isVisible());
}

}  // namespace
}  // namespace zintra
