#pragma once
// Where the voice's samples go: the desktop's sound server, or memory for tests and exports.
// A sink is used by one speech thread at a time.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/notices.h"

namespace zintra::voice {

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Prepares for one utterance of 16-bit mono samples. False when there is nowhere to play:
  // the utterance is then skipped silently.
  virtual bool Begin(int sampleRate) = 0;
  // May block while the device's buffer is full, so that the speech thread keeps pace with
  // what is heard and a cut-off takes effect at once.
  virtual void Write(const std::int16_t* samples, std::size_t count) = 0;
  // The utterance is complete; returns once it has been heard.
  virtual void Finish() = 0;
  // The utterance was cut off; drops what has not been heard yet.
  virtual void Discard() = 0;
};

// Tells the learner once per run that nothing can be heard; later reports stay quiet and the
// program goes on working without sound. Safe from any thread.
class NoSoundNotice {
 public:
  static constexpr const char* kText = "没有找到声音输出设备，听不到朗读。";
  explicit NoSoundNotice(NoticeSink notice) : notice_(std::move(notice)) {}
  void Report() {
    if (!told_.exchange(true) && notice_) notice_(kNoticeProblem, kText, 5);
  }

 private:
  NoticeSink notice_;
  std::atomic<bool> told_{false};
};

// Keeps every utterance in memory.
class BufferSink : public AudioSink {
 public:
  struct Utterance {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
    bool finished = false;   // Finish was called
    bool discarded = false;  // Discard was called
  };

  bool Begin(int sampleRate) override {
    std::lock_guard lock(mu_);
    utterances_.push_back({sampleRate, {}, false, false});
    return true;
  }
  void Write(const std::int16_t* samples, std::size_t count) override {
    std::lock_guard lock(mu_);
    utterances_.back().samples.insert(utterances_.back().samples.end(), samples, samples + count);
  }
  void Finish() override {
    std::lock_guard lock(mu_);
    utterances_.back().finished = true;
  }
  void Discard() override {
    std::lock_guard lock(mu_);
    utterances_.back().discarded = true;
  }

  std::vector<Utterance> Utterances() const {
    std::lock_guard lock(mu_);
    return utterances_;
  }

 private:
  mutable std::mutex mu_;
  std::vector<Utterance> utterances_;
};

}  // namespace zintra::voice
