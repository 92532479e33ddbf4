#pragma once
// Speech to MP3 in-process: espeak-ng synthesises into memory, LAME encodes.
#include <string>
#include <vector>

namespace databuild::media {

inline constexpr const char* kSoundVoice = "cmn-latn-pinyin";

// Samples (mono, 16 bit) of the text spoken by the voice. The synthesiser keeps global state,
// so calls are serialised; throws BuildError when the voice is missing.
struct Speech {
  std::vector<short> samples;
  int sampleRate = 0;
};
Speech Synthesise(const std::string& text);

// MP3 frames (no tags) of mono samples; thread-safe, one encoder per call.
std::string EncodeMp3(const std::vector<short>& samples, int sampleRate);

}  // namespace databuild::media
