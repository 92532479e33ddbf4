#include "voice/speech_feature.h"

#include "voice/speech.h"

namespace zintra::voice {

SpeechFeature::SpeechFeature(std::unique_ptr<CSREngine> engine) : engine_(std::move(engine)) {
  if (!engine_) engine_ = std::make_unique<CSREngine>();
  SetSpeechEngine(engine_.get());
}

SpeechFeature::~SpeechFeature() {
  if (SpeechEngine() == engine_.get()) SetSpeechEngine(nullptr);
}

void SpeechFeature::Register(FrameController& frame) {
  CSREngine& e = *engine_;
  frame.AddStartupStep(2, [&e] { e.CreateVoice(); });
  frame.AddStartupStep(7, [&e, &frame] {
    e.SelectChineseVoice([&frame](int kind, const std::string& text, int seconds) {
      frame.PostNotice(kind, text, seconds);
    });
  });

  frame.router().Register(
      ID_BISHUN_ASR, [&e] { e.voicePromptsOff = !e.voicePromptsOff; },
      [&e] { return CommandState{e.speechAvailable, e.voicePromptsOff}; });

  // The slider is the one place where the voice follows the volume: the stored volume that
  // start-up and the status-bar button re-apply reaches the players only, so the voice starts
  // at full volume whatever was stored.
  frame.router().Register(kVolumeSlider, CommandRouter::Handler([&e, &frame](const CommandEvent& ev) {
    int position = 0;
    try {
      position = std::stoi(ev.text);
    } catch (...) {
      return;
    }
    frame.SetVolume(position);
    if (e.speechAvailable) e.SetVolume(VoiceVolumeForSlider(frame.app().settings.volume));
  }));
}

}  // namespace zintra::voice
