// The voice wired into the frame: start-up, the speech commands' update rules, the volume
// slider's share, and the voice pane's dialog forwarding to the dictation rules.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/test_support.h"
#include "frame/frame_controller.h"
#include "kernel/command_ids.h"
#include "kernel/test_fakes.h"
#include "reading/media_commands.h"
#include "reading/vlc_player.h"
#include "voice/dictation_commands.h"
#include "voice/hanzi_voice_dlg.h"
#include "voice/speech.h"
#include "voice/speech_feature.h"

namespace zintra {
namespace {

// Records pane visibility and the position text so the tests can read back what the frame shows.
struct PaneView : FrameView {
  std::set<int> visible;
  std::string position;
  void SetPaneVisible(int id, bool v) override {
    if (v) visible.insert(id); else visible.erase(id);
  }
  bool IsPaneVisible(int id) const override { return visible.count(id) != 0; }
  void SetPositionText(const std::string& t) override { position = t; }
};

class VoiceWiringTest : public ::testing::Test {
 protected:
  // The engine owns the sink and speech wraps the engine. The Services bundle mixes these real
  // parts with the fakes' dictionary, audio and lexicon.
  void SetUp() override {
    app.InitCore(folder.path());
    frame = std::make_unique<FrameController>(app, clock, view);
    auto sink = std::make_unique<voice::BufferSink>();
    sink_ = sink.get();
    engine = std::make_unique<voice::CSREngine>(std::move(sink));
    speech = std::make_unique<voice::EngineSpeech>(*engine);
    services = std::make_unique<Services>(
        Services{app, frame->tasks(), *frame, *speech, fakes.dictionary, fakes.audio, fakes.lexicon});
    // This wires the speech commands to the engine. It runs before any start-up, so the commands
    // begin with no voice.
    voice::RegisterSpeech(*frame, *services, *engine);
  }
  void TearDown() override {
    // The frame is released first, so the commands registered on it are gone before the engine
    // they were wired to.
    frame.reset();
    engine.reset();
  }
  // Start-up step two on the frame's manual clock (timers 1001, then 1002 a second later).
  void RunStartUp() {
    frame->StartFrameTimers();
    // AdvanceTo fires every timer due up to the target on the manual clock. 1400 ms spans the
    // one-second gap between the two start-up timers.
    AdvanceTo(clock, frame->timers(), clock.NowMs() + 1400);
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    while (auto n = frame->tasks().TakeNotice()) out.push_back(n->text);
    return out;
  }

  testing::ScratchFolder folder;
  CZintraApp app;
  ManualClock clock;
  PaneView view;
  std::unique_ptr<FrameController> frame;
  voice::BufferSink* sink_ = nullptr;
  std::unique_ptr<voice::CSREngine> engine;
  std::unique_ptr<voice::EngineSpeech> speech;
  testing::FakeServices fakes;
  std::unique_ptr<Services> services;
};

TEST_F(VoiceWiringTest, SpeechCommandsFollowSpeechAvailable) {
  CHanZiVoiceDlg dlg;
  // The pane counts as visible and the clipboard callback returns an empty string.
  RegisterDictationCommands(*frame, *services, dlg, {[] { return true; }, [] { return std::string(); }, {}});
  // Before start-up there is no voice: the commands that need speech are disabled and the
  // voice says nothing.
  EXPECT_FALSE(frame->router().State(ID_BEGIN_REALSCENE_TALK).enabled);
  EXPECT_FALSE(frame->router().State(ID_BISHUN_ASR).enabled);
  // With no voice yet, the text is dropped rather than queued.
  speech->SpeakText("你好");
  EXPECT_FALSE(speech->IsSpeaking());

  RunStartUp();
  // The rest of the test needs a real espeak-ng voice, so it stops here if none started.
  ASSERT_TRUE(engine->HasVoice()) << "espeak-ng could not start";
  // The pinyin voice is chosen, as in ChooseChineseVoice's espeak-ng cases.
  EXPECT_EQ(engine->voiceId(), "sit/cmn-Latn-pinyin");
  EXPECT_TRUE(speech->Available());
  EXPECT_TRUE(frame->router().State(ID_BEGIN_REALSCENE_TALK).enabled);
  EXPECT_TRUE(frame->router().State(ID_BISHUN_ASR).enabled);

  // "关闭" silences the prompts and carries the check.
  frame->Execute(ID_BISHUN_ASR);
  EXPECT_TRUE(frame->router().State(ID_BISHUN_ASR).checked);
  speech->SpeakPrompt("撇");
  EXPECT_EQ(engine->speakBuffer(), "");
  frame->Execute(ID_BISHUN_ASR);
  speech->SpeakPrompt("撇折");
  // The prompt reaches the engine rewritten, as the expected buffer shows.
  EXPECT_EQ(engine->speakBuffer(), "丿折");
  // Lets the engine finish speaking before its voice is replaced below.
  ASSERT_TRUE(engine->WaitUntilDone(std::chrono::seconds(20)));

  // A machine without a Chinese voice: the notice, and the commands go grey again.
  engine->SelectChineseVoiceFrom({"gmw/en", "roa/fr"}, [this](int k, const std::string& t, int s) {
    frame->PostNotice(k, t, s);
  });
  EXPECT_FALSE(frame->router().State(ID_BEGIN_REALSCENE_TALK).enabled);
  EXPECT_FALSE(frame->router().State(ID_BISHUN_ASR).enabled);
}

TEST_F(VoiceWiringTest, SliderAt150GivesPlayers150AndTheVoice75) {
  reading::PlayerOptions silent;
  // The dummy audio output lets both players run without making sound.
  silent.audioOutput = "adummy";
  reading::VlcPlayer video(silent), audio(silent);
  reading::MediaCommands media({&video, &audio});
  media.Register(*frame);
  app.settings.volume = 40;
  RunStartUp();
  ASSERT_TRUE(engine->speechAvailable);
  // Start-up applies the stored volume to the players; the voice starts at full volume.
  EXPECT_EQ(audio.volume(), 40);
  EXPECT_EQ(engine->volume(), 100);

  // The slider's value travels as the event's text.
  frame->Execute(ID_STATUSBAR_VOLUME, CommandEvent{"150", -1});
  EXPECT_EQ(video.volume(), 150);
  EXPECT_EQ(audio.volume(), 150);
  // 150 gives 75 and 0 gives 0, which fits the voice taking half of the slider value.
  EXPECT_EQ(engine->volume(), 75);
  frame->Execute(ID_STATUSBAR_VOLUME, CommandEvent{"0", -1});
  EXPECT_EQ(audio.volume(), 0);
  EXPECT_EQ(engine->volume(), 0);
}

// ---- the voice pane ----------------------------------------------------------------------

class VoicePaneTest : public ::testing::Test {
 protected:
  // The dialog's timers run on their own clock, so Advance moves dictation without touching the
  // frame's timers.
  void SetUp() override {
    app.InitCore(folder.path());
    frame = std::make_unique<FrameController>(app, frameClock, view);
    // The dialog is shown with a size so its text box lays out and wraps lines.
    dlg.resize(900, 700);
    dlg.show();
    dlg.timers().UseClock(clock);
    CHanZiVoiceDlg::Services s;
    // The fake speaker logs each utterance with its time and treats it as lasting 1000 ms.
    s.speak = [this](const std::string& t) {
      spoken.push_back({clock.NowMs(), t});
      speakingUntil = clock.NowMs() + 1000;
    };
    s.isSpeaking = [this] { return clock.NowMs() < speakingUntil; };
    s.setPosition = [this](const std::string& p) { frame->PostPosition(p); };
    s.notice = [this](int k, const std::string& t, int sec) { frame->PostNotice(k, t, sec); };
    // The colours are read with the low byte as red: 0x0000FF shows as QColor(255, 0, 0) below,
    // and 0x00FF00 as #00ff00. 600 twips at 20 per point is the 30 pt expected.
    s.look = [] {
      CHanZiVoiceDlg::Look look;
      look.heightTwips = 600;
      look.textColor = 0x0000FF;
      look.backgroundColor = 0x00FF00;
      return look;
    };
    s.punctuation = {"。"};
    dlg.Connect(s);
    services = std::make_unique<Services>(fakes.Over(app, frame->tasks(), *frame));
    // Pane visibility and clipboard text come from the fixture's fields, so each test sets them
    // before executing.
    RegisterDictationCommands(*frame, *services, dlg, {[this] { return paneVisible; }, [this] { return clipboard; },
                                            [] { return 1000u; }});
  }
  // Only the dialog's timer set is advanced.
  void Advance(std::int64_t ms) { AdvanceTo(clock, dlg.timers().set(), clock.NowMs() + ms); }
  std::string Selected() const {
    // Qt reports a selection's line breaks as U+2029; they are turned back into '\n' for
    // comparison.
    return dlg.textBox()->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n').toStdString();
  }

  testing::ScratchFolder folder;
  CZintraApp app;
  ManualClock frameClock, clock;
  PaneView view;
  std::unique_ptr<FrameController> frame;
  testing::FakeServices fakes;
  std::unique_ptr<Services> services;
  CHanZiVoiceDlg dlg;
  // Read by the visibility callback given to RegisterDictationCommands.
  bool paneVisible = false;
  std::string clipboard;
  std::vector<std::pair<std::int64_t, std::string>> spoken;
  // End time of the current fake utterance; isSpeaking compares the clock against it.
  std::int64_t speakingUntil = 0;
};

TEST_F(VoicePaneTest, ClipboardImportShowsThePaneAndResetsTheBox) {
  // Sets a non-default count so the reset back to 3 can be seen.
  dlg.dictation().SetPlaysFromCombo("10次");
  // Whitespace alone counts as an empty clipboard.
  clipboard = "  \n";
  // With the pane hidden, the command shows it and makes the voice activity the active pane, even
  // though the import fails.
  frame->Execute(ID_BEGIN_REALSCENE_TALK);
  EXPECT_EQ(frame->activePane(), kVoiceActivePane);
  EXPECT_TRUE(view.IsPaneVisible(kVoicePane));
  EXPECT_EQ(dlg.dictation().playsPerSentence(), 3);  // reset
  EXPECT_EQ(frame->tasks().TakeNotice()->text, "剪贴板为空！");

  paneVisible = true;
  // Surrounding spaces and newlines are trimmed on import, as the next check shows.
  clipboard = "  我们是好朋友。\n今天天气很好。 ";
  frame->Execute(ID_BEGIN_REALSCENE_TALK);
  EXPECT_EQ(dlg.Text(), "我们是好朋友。\n今天天气很好。");
  // The reset's format: bold, the reading colours.
  QTextCursor c(dlg.textBox()->document());
  // Position 1 lies inside the first character, so its format is the reset's format.
  c.setPosition(1);
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_DOUBLE_EQ(c.charFormat().fontPointSize(), 30.0);
  EXPECT_TRUE(dlg.textBox()->styleSheet().contains(QStringLiteral("background-color: #00ff00")));
}

TEST_F(VoicePaneTest, DictationRunsOnTheDialogTimersAndSelectsTheLine) {
  frame->SetActivePane(kVoiceActivePane);
  // Smart interval starts checked, so this execute turns it off.
  frame->Execute(ID_AUTO_INTERVAL);  // smart interval off: 3 readings 3 s apart
  EXPECT_FALSE(frame->router().State(ID_AUTO_INTERVAL).checked);
  // When dictation starts, the Latin pinyin line is dropped and the tab is stripped, leaving two
  // sentences.
  dlg.SetText("我们是好朋友。\nwǒ men shì hǎo péng yǒu\n\t今天天气很好。\n");
  ASSERT_TRUE(frame->router().State(ID_TTS).enabled);
  frame->Execute(ID_TTS);
  EXPECT_TRUE(frame->router().State(ID_TTS).checked);
  EXPECT_TRUE(dlg.textBox()->isReadOnly());
  EXPECT_EQ(dlg.Text(), "我们是好朋友。\n今天天气很好。\n");
  EXPECT_TRUE(dlg.timers().IsRunning(1100));
  // Two fake utterances fit in 2000 ms, and the second reads the first sentence.
  Advance(2000);
  ASSERT_EQ(spoken.size(), 2u);
  EXPECT_EQ(spoken[1].second, "第1句。我们是好朋友。");
  EXPECT_EQ(Selected(), "我们是好朋友。\n");
  EXPECT_EQ(frame->tasks().TakePosition().value_or(""), "第1句/共2句");

  // Keypad plus during the first reading: on to sentence 2 once it ends.
  QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
  // Sent to the text box, where the pane handles its keys.
  QApplication::sendEvent(dlg.textBox(), &plus);
  // The plus takes effect once the current reading ends; the next reading is then sentence 2.
  Advance(1200);
  EXPECT_EQ(spoken.back().second, "第2句。今天天气很好。");
  EXPECT_EQ(Selected(), "今天天气很好。\n");

  // Pause freezes the cycle; "朗读" stops it, kills the timers and makes the box editable.
  frame->Execute(ID_PAUSE_LISTENING);
  EXPECT_TRUE(frame->router().State(ID_PAUSE_LISTENING).checked);
  const auto count = spoken.size();
  // A whole minute passes with no new utterance.
  Advance(60000);
  EXPECT_EQ(spoken.size(), count);
  frame->Execute(ID_TTS);
  EXPECT_FALSE(dlg.textBox()->isReadOnly());
  EXPECT_FALSE(frame->router().State(ID_PAUSE_LISTENING).checked);
  // Timers 1100, 1200 and 1300 are all stopped.
  for (int id : {1100, 1200, 1300}) EXPECT_FALSE(dlg.timers().IsRunning(id)) << id;
}

// The box wraps the sentence wherever its width ends; dictation still reads it whole and cuts a
// long one only at its comma.
TEST_F(VoicePaneTest, AWrappingBoxStillDictatesWholeSentences) {
  frame->SetActivePane(kVoiceActivePane);
  const std::string text = "今天天气很好，我们去公园玩。小明说：“好啊！”";
  const struct {
    int width;
    std::vector<std::string> sentences;
  } cases[] = {
      {1800, {"今天天气很好，我们去公园玩。", "小明说：“好啊！”"}},
      {460, {"今天天气很好，", "我们去公园玩。", "小明说：“好啊！”"}},
  };
  for (const auto& c : cases) {
    // Each width gives a different wrap; the dictation state is reset so the cases do not share
    // progress.
    dlg.resize(c.width, 700);
    dlg.dictation().Reset();
    dlg.SetText(text);
    // Guards the narrow case: unless the box really wraps, the test would not exercise wrapping.
    if (c.width < 1000) ASSERT_GT(dlg.DisplayLines().size(), 2u) << "the narrow box must wrap; " << dlg.LineWidth();
    frame->Execute(ID_TTS);
    // At 1800 the whole first sentence is kept. At 460 it is cut at its comma, never at a wrap
    // point.
    EXPECT_EQ(dlg.dictation().sentences(), c.sentences) << c.width;
    Advance(2000);
    EXPECT_EQ(spoken.back().second, "第1句。" + c.sentences[0]);
    EXPECT_EQ(Selected(), c.sentences[0] + "\n");
    // Stops dictation so the next case starts it afresh.
    frame->Execute(ID_TTS);  // stop
  }
}

TEST_F(VoicePaneTest, CommandsAndKeysOfThePane) {
  // "朗读" belongs to the voice activity.
  frame->SetActivePane(5);
  EXPECT_FALSE(frame->router().State(ID_TTS).enabled);

  // The count and the interval are parsed from the combo texts: "20次" gives 20 plays and "50秒"
  // gives 50000 ms.
  frame->Execute(ID_VOICE_TEXT_PLAYTIMES, CommandEvent{"20次", -1});
  EXPECT_EQ(dlg.dictation().playsPerSentence(), 20);
  frame->Execute(ID_VOICE_TEXT_INTERNAL, CommandEvent{"50秒", -1});
  EXPECT_EQ(dlg.dictation().repeatIntervalMs(), 50000);
  // The five interval items act as a radio group, and choosing any of them turns smart interval
  // on.
  for (int id = ID_LSN_INTERVAL1; id <= ID_LSN_INTERVAL5; ++id) {
    frame->Execute(id);
    for (int other = ID_LSN_INTERVAL1; other <= ID_LSN_INTERVAL5; ++other)
      EXPECT_EQ(frame->router().State(other).checked, other == id) << id << " " << other;
    EXPECT_TRUE(frame->router().State(ID_AUTO_INTERVAL).checked);
  }

  // "乱序" keeps every distinct line once.
  dlg.SetText("一二\n三四\n五六\n三四\n");
  frame->Execute(ID_VOICE_TEXT_RANDOM);
  std::vector<std::string> lines;
  // Blank display lines are skipped. The sort removes the shuffle's order before comparing.
  for (auto& l : dlg.DisplayLines())
    if (l != "\n") lines.push_back(l);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"一二\n", "三四\n", "五六\n"}));

  // Enter is swallowed.
  dlg.SetText("一二");
  dlg.textBox()->moveCursor(QTextCursor::End);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(dlg.textBox(), &enter);
  EXPECT_EQ(dlg.Text(), "一二");

  // The paste entry pastes and starts over from the first sentence.
  QApplication::clipboard()->setText(QStringLiteral("甲乙\n丙丁"));
  dlg.SetText("");
  dlg.PasteAndReset();
  EXPECT_EQ(dlg.Text(), "甲乙\n丙丁");
  EXPECT_EQ(dlg.dictation().sentenceCount(), 2);
  EXPECT_EQ(dlg.dictation().sentenceIndex(), 0);
  // The caret goes back to the start along with the sentence index.
  EXPECT_EQ(dlg.textBox()->textCursor().position(), 0);
}

}  // namespace
}  // namespace zintra
