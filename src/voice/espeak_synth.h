#pragma once
// espeak-ng keeps one synthesiser per process with global settings and no locking of its own.
// Every use goes through this guard, which initialises the library once and serialises the
// calls; callers pass the settings they want with each request.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace zintra::voice {

struct EspeakVoice {
  std::string identifier;  // "sit/cmn-Latn-pinyin": what SetVoice takes
  std::string name;        // "Chinese (Mandarin, latin as Pinyin)"
  std::string language;    // "cmn-latn-pinyin"
};

struct SynthSettings {
  std::string voice;  // identifier; empty keeps espeak-ng's default voice
  int wordsPerMinute = 175;
  int volume = 100;  // espeak-ng's scale: 100 is its normal loudness
};

// Receives 16-bit mono samples; returns false to stop the synthesis.
using SampleChunk = std::function<bool(const std::int16_t* samples, std::size_t count)>;

class EspeakSynth {
 public:
  static EspeakSynth& Instance();

  // Initialises the library on first use; false when its data cannot be loaded.
  bool Available();
  int SampleRate();
  std::vector<EspeakVoice> Voices();

  // Synthesises UTF-8 text, handing the samples over in chunks of about 100 ms. Returns false
  // when the synthesiser is not available or refused the voice or the text.
  bool Synthesize(const std::string& text, const SynthSettings& settings, const SampleChunk& chunk);

 private:
  EspeakSynth() = default;
  bool InitLocked();

  std::mutex mu_;
  bool tried_ = false;
  int sampleRate_ = 0;
  std::string currentVoice_;
};

}  // namespace zintra::voice
