#include "voice/capture_device.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace zintra::voice {

bool PulseCaptureDevice::Present() {
  if (stream_) return true;
  if (!Open(16000, 1)) return false;
  Close();
  return true;
}

bool PulseCaptureDevice::Open(std::uint32_t sampleRate, std::uint16_t channels) {
  Close();
  pa_sample_spec sample{};
  sample.format = PA_SAMPLE_S16LE;
  sample.rate = sampleRate;
  sample.channels = static_cast<std::uint8_t>(channels);
  // Fragments of 20 ms: a read never holds the recorder longer than that.
  pa_buffer_attr attr;
  attr.maxlength = static_cast<std::uint32_t>(-1);
  attr.tlength = attr.prebuf = attr.minreq = static_cast<std::uint32_t>(-1);
  attr.fragsize = sampleRate / 50 * channels * 2;
  int error = 0;
  stream_ = pa_simple_new(server_.empty() ? nullptr : server_.c_str(), "Zintra", PA_STREAM_RECORD, nullptr,
                          "录音", &sample, nullptr, &attr, &error);
  return stream_ != nullptr;
}

void PulseCaptureDevice::Close() {
  if (stream_) pa_simple_free(stream_);
  stream_ = nullptr;
}

std::size_t PulseCaptureDevice::Read(void* data, std::size_t bytes) {
  if (!stream_) return 0;
  int error = 0;
  if (pa_simple_read(stream_, data, bytes, &error) == 0) return bytes;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a lost server: no busy loop
  return 0;
}

std::unique_ptr<SampleCaptureDevice> SampleCaptureDevice::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::make_unique<SampleCaptureDevice>(std::vector<char>(std::istreambuf_iterator<char>(in), {}));
}

bool SampleCaptureDevice::Open(std::uint32_t sampleRate, std::uint16_t channels) {
  std::lock_guard lock(mu_);
  if (!present_) return false;
  rate_ = sampleRate;
  channels_ = channels;
  open_ = true;
  return true;
}

void SampleCaptureDevice::Close() {
  std::lock_guard lock(mu_);
  open_ = false;
}

std::size_t SampleCaptureDevice::Read(void* data, std::size_t bytes) {
  std::size_t n = 0;
  {
    std::lock_guard lock(mu_);
    if (open_) {
      n = std::min(bytes, bytes_.size() - at_);
      std::memcpy(data, bytes_.data() + at_, n);
      at_ += n;
    }
    if (at_ == bytes_.size()) drained_.notify_all();
  }
  // A silent microphone still takes time: without this pause the capture thread would spin.
  if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return n;
}

void SampleCaptureDevice::Append(const std::vector<char>& bytes) {
  std::lock_guard lock(mu_);
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

bool SampleCaptureDevice::Exhausted() {
  std::lock_guard lock(mu_);
  return at_ == bytes_.size();
}

bool SampleCaptureDevice::WaitUntilDrained(int timeoutMs) {
  std::unique_lock lock(mu_);
  return drained_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return at_ == bytes_.size(); });
}

}  // namespace zintra::voice
