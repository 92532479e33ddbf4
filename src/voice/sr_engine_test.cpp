#include "voice/sr_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>

#include "voice/pulse_audio_sink.h"

namespace zintra::voice {
namespace {

using namespace std::chrono_literals;

// espeak-ng adds a little randomness to every synthesis, so two renderings of one text agree in
// length only roughly.
bool AboutTheSameLength(std::size_t a, std::size_t b) {
  return double(a) > 0.95 * double(b) && double(a) < 1.05 * double(b);
}

double Rms(const std::vector<std::int16_t>& s) {
  double sum = 0;
  for (auto v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

// Holds the first utterance at its first chunk until the test opens the gate, so that a
// second request arrives while the first is certainly being spoken.
class GateSink : public BufferSink {
 public:
  void Write(const std::int16_t* samples, std::size_t count) override {
    BufferSink::Write(samples, count);
    std::unique_lock lock(mu_);
    if (!reached_) {
      reached_ = true;
      cv_.notify_all();
      cv_.wait(lock, [&] { return open_; });
    }
  }
  bool WaitReached() {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, 10s, [&] { return reached_; });
  }
  void Open() {
    std::lock_guard lock(mu_);
    open_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  bool reached_ = false;
  bool open_ = false;
};

struct Notice {
  int kind = 0;
  std::string text;
  int seconds = 0;
};

class SpeechTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto sink = std::make_unique<BufferSink>();
    sink_ = sink.get();
    engine_ = std::make_unique<CSREngine>(std::move(sink));
    ASSERT_TRUE(engine_->CreateVoice()) << "espeak-ng could not start";
    ASSERT_TRUE(engine_->SelectChineseVoice(nullptr));
  }
  BufferSink* sink_ = nullptr;
  std::unique_ptr<CSREngine> engine_;
};

TEST_F(SpeechTest, ChoosesThePinyinVoiceAndSpeaksChinese) {
  EXPECT_TRUE(engine_->speechAvailable);
  EXPECT_EQ(engine_->voiceId(), "sit/cmn-Latn-pinyin");
  const std::string sentence = "今天天气很好，我们去公园玩吧。";  // 14 syllables
  const auto samples = engine_->SynthesizeToBuffer(sentence);
  const double seconds = double(samples.size()) / engine_->sampleRate();
  EXPECT_GT(Rms(samples), 500.0);
  // A Mandarin syllable takes about a quarter of a second; digits read in English take longer.
  EXPECT_GT(seconds, 14 * 0.15);
  EXPECT_LT(seconds, 14 * 0.33);
}

TEST(Speech, SpeaksOffTheCallingThreadAndReportsTheEnd) {
  auto sink = std::make_unique<GateSink>();
  GateSink* gate = sink.get();
  CSREngine engine(std::move(sink));
  ASSERT_TRUE(engine.CreateVoice());
  ASSERT_TRUE(engine.SelectChineseVoice(nullptr));
  engine.SpeakText("  你好  ");  // returns while the sound is held at its first chunk
  EXPECT_EQ(engine.speakBuffer(), "你好");
  ASSERT_TRUE(gate->WaitReached());
  EXPECT_EQ(engine.RunningState(), kVoiceSpeaking);
  EXPECT_FALSE(engine.WaitUntilDone(std::chrono::milliseconds(0)));
  gate->Open();
  ASSERT_TRUE(engine.WaitUntilDone(20s));
  EXPECT_EQ(engine.RunningState(), kVoiceDone);
  const auto heard = gate->Utterances();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].finished);
  EXPECT_TRUE(AboutTheSameLength(heard[0].samples.size(), engine.SynthesizeToBuffer("你好").size()));
  EXPECT_GT(Rms(heard[0].samples), 500.0);
}

TEST_F(SpeechTest, IgnoresTextsUnderTwoBytes) {
  for (const char* text : {"a", "", "   ", " x\n"}) {
    engine_->SpeakText(text);
    EXPECT_EQ(engine_->RunningState(), kVoiceDone) << text;
  }
  EXPECT_EQ(engine_->speakBuffer(), "");
  engine_->SpeakText("好");  // one character is two bytes
  EXPECT_EQ(engine_->speakBuffer(), "好");
  ASSERT_TRUE(engine_->WaitUntilDone(20s));
  EXPECT_EQ(sink_->Utterances().size(), 1u);
}

TEST_F(SpeechTest, PromptsReadPieAsTheStrokeAndAreSilentWhenOff) {
  engine_->voicePromptsOff = true;
  engine_->SpeakPrompt("撇画");
  EXPECT_EQ(engine_->RunningState(), kVoiceDone);
  EXPECT_EQ(engine_->speakBuffer(), "");
  engine_->voicePromptsOff = false;
  engine_->SpeakPrompt("撇画，撇");
  EXPECT_EQ(engine_->speakBuffer(), "丿画，丿");
  ASSERT_TRUE(engine_->WaitUntilDone(20s));
}

TEST(Speech, ANewRequestCutsOffTheOldOne) {
  auto sink = std::make_unique<GateSink>();
  GateSink* gate = sink.get();
  CSREngine engine(std::move(sink));
  ASSERT_TRUE(engine.CreateVoice());
  ASSERT_TRUE(engine.SelectChineseVoice(nullptr));
  const std::string first = "现在开始听写。一共有二十句。请大家拿出纸和笔。";
  const std::string second = "第1句。你好。";
  const auto firstFull = engine.SynthesizeToBuffer(first);
  const auto secondFull = engine.SynthesizeToBuffer(second);

  engine.SpeakText(first);
  ASSERT_TRUE(gate->WaitReached());
  engine.SpeakText(second);
  EXPECT_EQ(engine.speakBuffer(), second);
  gate->Open();
  ASSERT_TRUE(engine.WaitUntilDone(20s));

  const auto heard = gate->Utterances();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[0].discarded);
  EXPECT_FALSE(heard[0].finished);
  EXPECT_LT(heard[0].samples.size(), firstFull.size() / 2);
  EXPECT_TRUE(heard[1].finished);
  EXPECT_TRUE(AboutTheSameLength(heard[1].samples.size(), secondFull.size()));
}

// Speech goes on without sound, and the learner hears why once per run.
TEST(Speech, WithoutASoundServerSpeechIsSkippedAndToldOnce) {
  const std::string nowhere = "unix:/nonexistent/zintra-test/native";
  EXPECT_FALSE(SoundServerReachable(nowhere));
  std::vector<std::string> notices;
  NoSoundNotice told([&](int kind, const std::string& text, int) { notices.push_back(std::to_string(kind) + text); });
  CSREngine engine(std::make_unique<PulseAudioSink>(nowhere));
  engine.onNoSoundOutput = [&] { told.Report(); };
  ASSERT_TRUE(engine.CreateVoice());
  engine.SelectChineseVoice(nullptr);
  engine.SpeakText("你好");
  ASSERT_TRUE(engine.WaitUntilDone(10s));
  engine.SpeakText("再见");
  ASSERT_TRUE(engine.WaitUntilDone(10s));
  EXPECT_EQ(engine.RunningState(), kVoiceDone);
  EXPECT_TRUE(engine.speechAvailable);
  EXPECT_EQ(notices, std::vector<std::string>{"1没有找到声音输出设备，听不到朗读。"});
}

TEST(Speech, WithoutAChineseVoiceSpeechIsOffWithANotice) {
  CSREngine engine(std::make_unique<BufferSink>());
  ASSERT_TRUE(engine.CreateVoice());
  std::vector<Notice> notices;
  EXPECT_FALSE(engine.SelectChineseVoiceFrom({"gmw/en", "roa/fr"},
                                             [&](int k, const std::string& t, int s) { notices.push_back({k, t, s}); }));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, 1);
  EXPECT_EQ(notices[0].text, "您的机器没有安装中文语音包!");
  EXPECT_EQ(notices[0].seconds, 5);
  EXPECT_FALSE(engine.speechAvailable);
  EXPECT_EQ(engine.chosenVoiceIndex(), -1);
}

TEST(Speech, WithoutAVoiceNothingIsSpokenAndTheStatusIsDone) {
  CSREngine engine(std::make_unique<BufferSink>());  // CreateVoice not called
  engine.SpeakText("你好");
  EXPECT_EQ(engine.RunningState(), kVoiceDone);
  EXPECT_TRUE(engine.SynthesizeToBuffer("你好").empty());
  EXPECT_FALSE(engine.SelectChineseVoice(nullptr));
}

TEST_F(SpeechTest, VolumeAndRateShapeTheSound) {
  EXPECT_EQ(VoiceVolumeForSlider(150), 75);
  EXPECT_EQ(VoiceVolumeForSlider(0), 0);
  const double loud = Rms(engine_->SynthesizeToBuffer("你好"));
  engine_->SetVolume(VoiceVolumeForSlider(50));
  EXPECT_EQ(engine_->volume(), 25);
  const double soft = Rms(engine_->SynthesizeToBuffer("你好"));
  EXPECT_LT(soft, loud * 0.5);
  engine_->SetVolume(0);
  EXPECT_LT(Rms(engine_->SynthesizeToBuffer("你好")), 1.0);
  engine_->SetVolume(300);
  EXPECT_EQ(engine_->volume(), 100);

  const std::string text = "今天天气很好";
  engine_->SetRate(10);
  const auto fast = engine_->SynthesizeToBuffer(text).size();
  engine_->SetRate(-10);
  const auto slow = engine_->SynthesizeToBuffer(text).size();
  EXPECT_GT(double(slow), 2.0 * double(fast));
  EXPECT_EQ(WordsPerMinuteForRate(0), 175);
  EXPECT_EQ(WordsPerMinuteForRate(-10), 80);  // 58 clamped to espeak-ng's slowest
}

}  // namespace
}  // namespace zintra::voice
