#pragma once
// Where recorded sound comes from: the desktop's microphone over PulseAudio, or a file of raw
// samples (tests and measurements feed the recorder and the recogniser from one).
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct pa_simple;

namespace zintra::voice {

class CaptureDevice {
 public:
  virtual ~CaptureDevice() = default;
  // Whether there is something to record from at all.
  virtual bool Present() = 0;
  // 16-bit little-endian interleaved samples.
  virtual bool Open(std::uint32_t sampleRate, std::uint16_t channels) = 0;
  virtual void Close() = 0;
  // Fills up to `bytes` (whole sample frames) and returns how many it filled; blocks at most
  // about as long as `bytes` of sound lasts. 0 when the device has nothing now.
  virtual std::size_t Read(void* data, std::size_t bytes) = 0;
  // True when the device will never give more (a microphone never is).
  virtual bool Exhausted() { return false; }
};

// The default source of the sound server (`server` empty: the desktop's).
class PulseCaptureDevice : public CaptureDevice {
 public:
  explicit PulseCaptureDevice(std::string server = {}) : server_(std::move(server)) {}
  ~PulseCaptureDevice() override { Close(); }
  bool Present() override;
  bool Open(std::uint32_t sampleRate, std::uint16_t channels) override;
  void Close() override;
  std::size_t Read(void* data, std::size_t bytes) override;

 private:
  std::string server_;
  pa_simple* stream_ = nullptr;
};

// Raw samples from memory or a file, handed out as a microphone would: once they are used up
// the device stays silent (returns nothing) until it is closed.
class SampleCaptureDevice : public CaptureDevice {
 public:
  explicit SampleCaptureDevice(std::vector<char> bytes, bool present = true)
      : bytes_(std::move(bytes)), present_(present) {}
  // The raw contents of a file; an unreadable file gives a device with nothing to say.
  static std::unique_ptr<SampleCaptureDevice> FromFile(const std::string& path);

  bool Present() override { return present_; }
  bool Open(std::uint32_t sampleRate, std::uint16_t channels) override;
  void Close() override;
  std::size_t Read(void* data, std::size_t bytes) override;
  bool Exhausted() override;

  // More to hand out after what is there.
  void Append(const std::vector<char>& bytes);
  // Waits until every byte has been read or the timeout passed; true when all were read.
  bool WaitUntilDrained(int timeoutMs);
  std::uint32_t openedRate() const { return rate_; }
  std::uint16_t openedChannels() const { return channels_; }

 private:
  std::vector<char> bytes_;
  bool present_;
  std::mutex mu_;
  std::condition_variable drained_;
  std::size_t at_ = 0;
  std::uint32_t rate_ = 0;
  std::uint16_t channels_ = 0;
  bool open_ = false;
};

}  // namespace zintra::voice
