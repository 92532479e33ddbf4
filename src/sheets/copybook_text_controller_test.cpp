#include "sheets/hanzi_tie_dlg.h"

#include <gtest/gtest.h>

#include <future>

#include <QTextBlock>
#include <QTextEdit>

#include "core/test_support.h"
#include "frame/frame_controller.h"
#include "kernel/command_ids.h"
#include "kernel/test_fakes.h"
#include "kernel/timer_set.h"

namespace zintra {
namespace {

struct NoticeView : FrameView {};

// The copybook dialog's text and pinyin fields over a lexicon in which 行 has two readings and
// the phrase 银行 settles it.
class CopybookTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.InitCore(dir.path());
    app.lists.punctuation = {"，", "。"};
    std::vector<std::string> records;
    auto add = [&](const char* c, const char* r) { records.insert(records.end(), {c, r, "", "", "", ""}); };
    add("银", "yín");
    add("行", "xíng, háng");
    add("好", "hǎo");
    add("一", "yī");
    fakes.lexicon.Set(Lexicon({"银行"}, {"yín háng"}, records));
    frame = std::make_unique<FrameController>(app, clock, view);
    dlg = std::make_unique<CHanZiTieDlg>();
    dlg->resize(800, 500);
    services = std::make_unique<Services>(fakes.Over(app, frame->tasks(), *frame));
    dlg->Connect(*frame, *services);
  }
  void TearDown() override {
    dlg.reset();
    frame.reset();
  }
  std::string LastNotice() {
    auto n = frame->tasks().TakeNotice();
    return n ? n->text : std::string();
  }
  // The characters of the pinyin field drawn bold in the marking colour.
  std::string Marked() {
    std::string out;
    const QColor orange(255, 153, 18);
    QTextDocument* doc = dlg->pinyinField()->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.charFormat().fontWeight() == QFont::Bold && f.charFormat().foreground().color() == orange)
          out += f.text().toStdString();
      }
    return out;
  }
  void SetText(const char* t) { dlg->textField()->setPlainText(QString::fromUtf8(t)); }
  std::string Pinyin() { return dlg->Pinyin(); }

  testing::ScratchFolder dir;
  CZintraApp app;
  ManualClock clock;
  NoticeView view;
  testing::FakeServices fakes;
  std::unique_ptr<Services> services;
  std::unique_ptr<FrameController> frame;
  std::unique_ptr<CHanZiTieDlg> dlg;
};

TEST_F(CopybookTextTest, AnnotateFillsThePinyinFieldAndKeepsLinesAndSpacesParallel) {
  SetText("银行 好，\n1");
  frame->Execute(ID_GETPINYIN_FROMHANZI);
  EXPECT_EQ(frame->tasks().contentMode, 702);
  EXPECT_EQ(Pinyin(), "银(yín)\n行(háng)\n&(&)\n好(hǎo)\n，(，)\n#(#)\n一(yī)\n");
  EXPECT_EQ(Marked(), "");  // the phrase settled 行
  EXPECT_TRUE(dlg->controller()->PolyphonicCheck());
  EXPECT_EQ(dlg->controller()->annotation().tokens.size(), 7u);
}

TEST_F(CopybookTextTest, ALonePolyphonicCharacterIsMarkedAndStopsTheSheetsUntilEditedOrIgnored) {
  SetText("行");
  frame->Execute(ID_GETPINYIN_FROMHANZI);
  EXPECT_EQ(Pinyin(), "行(xíng,*háng)\n");
  EXPECT_EQ(LastNotice(), "请确定多音字的读音。");
  EXPECT_EQ(Marked(), ",*");
  EXPECT_FALSE(dlg->controller()->PolyphonicCheck());
  EXPECT_EQ(LastNotice(), "请确定多音字的读音！");
  EXPECT_EQ(Marked(), ",*");
  // A choice typed in by hand is marked by the check itself.
  dlg->pinyinField()->setPlainText(QStringLiteral("了(le,liǎo)\n"));
  EXPECT_FALSE(dlg->controller()->PolyphonicCheck());
  EXPECT_EQ(Marked(), ",");
  // "忽略" lets the sheets go on; its mark follows the flag.
  frame->Execute(ID_PASS_DUOYINZI);
  EXPECT_TRUE(frame->router().State(ID_PASS_DUOYINZI).checked);
  EXPECT_TRUE(dlg->controller()->PolyphonicCheck());
  frame->Execute(ID_PASS_DUOYINZI);
  // Editing the line down to one reading settles it.
  dlg->pinyinField()->setPlainText(QStringLiteral("行(xíng)\n"));
  EXPECT_TRUE(dlg->controller()->PolyphonicCheck());
}

TEST_F(CopybookTextTest, EmptyTextRefusesAndAnEmptyPinyinFieldIsAnnotatedByTheCheck) {
  dlg->pinyinField()->setPlainText(QStringLiteral("旧(jiù)\n"));
  SetText("");
  frame->Execute(ID_GETPINYIN_FROMHANZI);
  EXPECT_EQ(LastNotice(), "请先导入文本！");
  EXPECT_EQ(Pinyin(), "旧(jiù)\n");
  SetText("好");
  dlg->pinyinField()->clear();
  EXPECT_TRUE(dlg->controller()->PolyphonicCheck());
  EXPECT_EQ(Pinyin(), "好(hǎo)\n");
}

TEST_F(CopybookTextTest, TheBusyGuardStopsAnnotationWhileATaskRuns) {
  SetText("好");
  std::promise<void> release;
  auto hold = release.get_future().share();
  ASSERT_TRUE(frame->tasks().StartWorker([hold] { hold.wait(); }));
  frame->Execute(ID_GETPINYIN_FROMHANZI);
  EXPECT_EQ(Pinyin(), "");
  EXPECT_EQ(LastNotice(), "有任务在进行中");
  release.set_value();
  frame->tasks().JoinWorker();
}

}  // namespace
}  // namespace zintra
