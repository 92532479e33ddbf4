#pragma once
// The program's one voice as the features see it: the speech service over the engine.
#include "kernel/services.h"
#include "voice/sr_engine.h"

namespace zintra::voice {

class EngineSpeech : public SpeechService {
 public:
  explicit EngineSpeech(CSREngine& engine) : engine_(engine) {}
  void SpeakText(const std::string& text) override { engine_.SpeakText(text); }
  void SpeakPrompt(const std::string& text) override { engine_.SpeakPrompt(text); }
  bool IsSpeaking() const override { return engine_.IsSpeaking(); }
  bool Available() const override { return engine_.speechAvailable; }

 private:
  CSREngine& engine_;
};

}  // namespace zintra::voice
