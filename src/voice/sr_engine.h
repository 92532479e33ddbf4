#pragma once
// CSREngine, speech side: the one Chinese voice that lives for the whole run, over espeak-ng.
//
// Use from the user-interface thread:
//   CSREngine engine;                          // sound to the desktop (PulseAudio)
//   engine.CreateVoice();                      // start-up step two
//   engine.SelectChineseVoice(noticeSink);     // "您的机器没有安装中文语音包!" when none
//   engine.SpeakText("你好");                  // returns at once; cuts off earlier speech
//   if (engine.RunningState() == kVoiceDone) ... // poll from a window timer
//   engine.SetVolume(VoiceVolumeForSlider(sliderPosition));
//
// Speaking runs on the engine's own speech thread, one utterance at a time; a new request
// makes the utterance under way stop within 100 ms and drops what the sound server still
// holds. Without a sound device speech is skipped silently and the status is "done".
#include <atomic>
#include <functional>
#include <condition_variable>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/notices.h"
#include "voice/audio_sink.h"
#include "voice/espeak_synth.h"

namespace zintra::voice {

// The running states that callers poll (the values of the voice status record).
inline constexpr int kVoiceDone = 1;
inline constexpr int kVoiceSpeaking = 2;

// The status-bar volume slider runs 0..200; the voice takes half of it.
inline constexpr int VoiceVolumeForSlider(int sliderPosition) { return sliderPosition / 2; }

class CSREngine {
 public:
  // `sink` empty: the desktop's sound server.
  explicit CSREngine(std::unique_ptr<AudioSink> sink = nullptr);
  ~CSREngine();
  CSREngine(const CSREngine&) = delete;
  CSREngine& operator=(const CSREngine&) = delete;

  // Voice creation: the synthesiser, rate 0, volume 100 and the speech thread. False (and
  // speechAvailable left false, no message) when espeak-ng cannot start.
  bool CreateVoice();
  bool HasVoice() const { return voiceCreated_; }

  // espeak-ng's voice identifiers in its list order.
  std::vector<std::string> VoiceIds() const;
  // Chooses the Chinese voice among VoiceIds(); runs only when the voice exists. With none,
  // posts "您的机器没有安装中文语音包!" (kind 1, 5 s), clears speechAvailable and returns false.
  bool SelectChineseVoice(const NoticeSink& notices);
  // The same rules over a given list (the identifiers must be espeak-ng voices to be spoken).
  bool SelectChineseVoiceFrom(const std::vector<std::string>& ids, const NoticeSink& notices);
  int chosenVoiceIndex() const { return chosenIndex_; }
  std::string voiceId() const;

  // Trims the text; a text of fewer than 2 GB18030 bytes is ignored. Otherwise it becomes
  // speakBuffer() and is spoken on the speech thread; whatever was being spoken stops.
  void SpeakText(const std::string& text);
  // Silent while voicePromptsOff; otherwise speaks the text with every "撇" read as "丿".
  void SpeakPrompt(const std::string& text);
  // kVoiceSpeaking from a SpeakText call until its sound has been heard (or cut off);
  // kVoiceDone otherwise, and always without a voice.
  int RunningState() const;
  bool IsSpeaking() const { return RunningState() == kVoiceSpeaking; }
  // Blocks until the voice is done or the timeout passes; true when done. For shutdown and
  // tests; the user-interface thread polls instead.
  bool WaitUntilDone(std::chrono::milliseconds timeout) const;
  std::string speakBuffer() const;

  // 0..100 (values outside are clamped); the voice starts at 100.
  void SetVolume(int volume);
  int volume() const { return volume_; }
  // -10..10, 0 normal; +10 is three times as fast, -10 a third as fast.
  void SetRate(int rate);
  int rate() const { return rate_; }

  // Synthesises the text with the current voice, rate and volume on the calling thread and
  // returns the samples (mono, sampleRate()). Empty without a voice.
  std::vector<std::int16_t> SynthesizeToBuffer(const std::string& text) const;
  int sampleRate() const;

  // Program-wide switches: set by start-up (and cleared by the recognition side when its
  // grammar fails), and by the "关闭" voice-prompt command.
  std::atomic<bool> speechAvailable{false};
  std::atomic<bool> voicePromptsOff{false};
  // Called on the speech thread when an utterance finds no sound output (no sound server, no
  // device): the speech is skipped and the program tells the learner. Set before CreateVoice.
  std::function<void()> onNoSoundOutput;

 private:
  struct Request {
    std::string text;
    std::uint64_t generation = 0;
  };
  void Run();
  void Speak(const Request& request);
  SynthSettings Settings() const;
  bool IsCutOff(std::uint64_t generation) const { return requested_.load() != generation; }

  std::unique_ptr<AudioSink> sink_;
  bool voiceCreated_ = false;
  int chosenIndex_ = -1;

  mutable std::mutex mu_;
  mutable std::condition_variable wake_;
  mutable std::condition_variable done_;
  std::optional<Request> pending_;
  bool stopping_ = false;
  std::atomic<std::uint64_t> requested_{0};
  std::uint64_t completed_ = 0;
  std::string speakBuffer_;
  std::string voice_;
  std::atomic<int> volume_{100};
  std::atomic<int> rate_{0};
  std::thread worker_;
};

// espeak-ng's words per minute for a rate of -10..10 (175 at 0).
int WordsPerMinuteForRate(int rate);

}  // namespace zintra::voice
