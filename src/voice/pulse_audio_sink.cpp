#include "voice/pulse_audio_sink.h"

#include <pulse/error.h>
#include <pulse/simple.h>

namespace zintra::voice {
namespace {
// A sound server that is not there is asked again only after this pause, so that a machine
// without sound does not pay for a connection attempt on every utterance.
constexpr auto kRetryPause = std::chrono::seconds(10);
}  // namespace

bool SoundServerReachable(const std::string& server) {
  pa_sample_spec sample{};
  sample.format = PA_SAMPLE_S16LE;
  sample.rate = 22050;
  sample.channels = 1;
  int error = 0;
  pa_simple* probe = pa_simple_new(server.empty() ? nullptr : server.c_str(), "Zintra", PA_STREAM_PLAYBACK, nullptr,
                                   "probe", &sample, nullptr, nullptr, &error);
  if (probe) pa_simple_free(probe);
  return probe != nullptr;
}

PulseAudioSink::PulseAudioSink(std::string server) : server_(std::move(server)) {}

PulseAudioSink::~PulseAudioSink() { Close(); }

void PulseAudioSink::Close() {
  if (stream_) pa_simple_free(stream_);
  stream_ = nullptr;
  rate_ = 0;
}

bool PulseAudioSink::Begin(int sampleRate) {
  if (stream_ && rate_ == sampleRate) return true;
  Close();
  const auto now = std::chrono::steady_clock::now();
  if (failed_ && now - lastAttempt_ < kRetryPause) return false;
  lastAttempt_ = now;

  pa_sample_spec sampleFormat{};
  sampleFormat.format = PA_SAMPLE_S16LE;
  sampleFormat.rate = static_cast<uint32_t>(sampleRate);
  sampleFormat.channels = 1;
  // A short target buffer: a new request must silence the old one quickly, and the end of
  // an utterance must be reported soon after it was heard.
  pa_buffer_attr attr;
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength = static_cast<uint32_t>(sampleRate / 5 * 2);  // 200 ms of 2-byte samples
  attr.prebuf = static_cast<uint32_t>(-1);
  attr.minreq = static_cast<uint32_t>(-1);
  attr.fragsize = static_cast<uint32_t>(-1);
  int error = 0;
  stream_ = pa_simple_new(server_.empty() ? nullptr : server_.c_str(), "Zintra", PA_STREAM_PLAYBACK,
                          nullptr, "speech", &sampleFormat, nullptr, &attr, &error);
  failed_ = stream_ == nullptr;
  if (stream_) rate_ = sampleRate;
  return stream_ != nullptr;
}

void PulseAudioSink::Write(const std::int16_t* samples, std::size_t count) {
  if (!stream_) return;
  int error = 0;
  if (pa_simple_write(stream_, samples, count * sizeof(std::int16_t), &error) < 0) {
    // The server went away: reconnect at the next utterance.
    Close();
    failed_ = true;
  }
}

void PulseAudioSink::Finish() {
  if (!stream_) return;
  int error = 0;
  if (pa_simple_drain(stream_, &error) < 0) Close();
}

void PulseAudioSink::Discard() {
  if (!stream_) return;
  int error = 0;
  if (pa_simple_flush(stream_, &error) < 0) Close();
}

}  // namespace zintra::voice
