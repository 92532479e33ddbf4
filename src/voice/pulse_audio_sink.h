#pragma once
// The voice's output on the desktop: a PulseAudio playback stream (PipeWire serves the same
// interface). Without a sound server the sink reports that it cannot play; the speech is
// skipped and the engine's owner tells the learner once.
#include <chrono>
#include <string>

#include "voice/audio_sink.h"

struct pa_simple;

namespace zintra::voice {

// Whether a playback stream can be opened on the server (`server` empty: the desktop's).
bool SoundServerReachable(const std::string& server = {});

class PulseAudioSink : public AudioSink {
 public:
  // `server` empty means the desktop's default server.
  explicit PulseAudioSink(std::string server = {});
  ~PulseAudioSink() override;
  PulseAudioSink(const PulseAudioSink&) = delete;
  PulseAudioSink& operator=(const PulseAudioSink&) = delete;

  bool Begin(int sampleRate) override;
  void Write(const std::int16_t* samples, std::size_t count) override;
  void Finish() override;
  void Discard() override;

 private:
  void Close();

  std::string server_;
  pa_simple* stream_ = nullptr;
  int rate_ = 0;
  bool failed_ = false;
  std::chrono::steady_clock::time_point lastAttempt_{};
};

}  // namespace zintra::voice
