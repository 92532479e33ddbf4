#include "voice/mandarin_speech.h"

#include "voice/espeak_synth.h"
#include "voice/voice_selection.h"

namespace zintra::voice {

std::string MandarinVoiceId() {
  auto& synth = EspeakSynth::Instance();
  if (!synth.Available()) return {};
  std::vector<std::string> ids;
  for (const auto& v : synth.Voices()) ids.push_back(v.identifier);
  const int chosen = ChooseChineseVoice(ids);
  return chosen < 0 ? std::string() : ids[static_cast<std::size_t>(chosen)];
}

std::vector<std::int16_t> MandarinSpeech(const std::string& text, int wordsPerMinute, int rate) {
  SynthSettings settings;
  settings.voice = MandarinVoiceId();
  if (settings.voice.empty()) return {};
  settings.wordsPerMinute = wordsPerMinute;
  auto& synth = EspeakSynth::Instance();
  std::vector<std::int16_t> raw;
  synth.Synthesize(text, settings, [&](const std::int16_t* p, std::size_t n) {
    raw.insert(raw.end(), p, p + n);
    return true;
  });
  return Resample(raw, synth.SampleRate(), rate);
}

}  // namespace zintra::voice
