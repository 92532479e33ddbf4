#include "voice/speech_feature.h"

#include "kernel/command_ids.h"

namespace zintra::voice {

void RegisterSpeech(FeatureHost& host, const Services& services, CSREngine& engine) {
  CSREngine& e = engine;
  host.AddStartupStep(2, [&e] { e.CreateVoice(); });
  host.AddStartupStep(7, [&e, &services] {
    e.SelectChineseVoice([&services](int kind, const std::string& text, int seconds) {
      services.PostNotice(kind, text, seconds);
    });
  });

  host.AddCommand(
      ID_BISHUN_ASR, [&e] { e.voicePromptsOff = !e.voicePromptsOff; },
      [&e] { return CommandState{e.speechAvailable, e.voicePromptsOff}; });

  // The slider is the one place where the voice follows the volume: the stored volume that
  // start-up and the status-bar button re-apply reaches the players only, so the voice starts
  // at full volume whatever was stored.
  host.AddSliderHook([&e](int volume) {
    if (e.speechAvailable) e.SetVolume(VoiceVolumeForSlider(volume));
  });
}

}  // namespace zintra::voice
