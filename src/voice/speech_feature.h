#pragma once
// The program's voice in the main frame: created in start-up step two, its Chinese voice
// chosen later in the same step, the voice-prompt switch "关闭" (32921) and the voice's share
// of the status-bar volume slider (32844). The engine is published through voice/speech.h for
// the other features while this object lives.
#include <memory>

#include "frame/frame_controller.h"
#include "voice/sr_engine.h"

namespace zintra::voice {

inline constexpr int ID_BISHUN_ASR = 32921;
inline constexpr int kVolumeSlider = 32844;

class SpeechFeature {
 public:
  // `engine` empty: a voice that speaks to the desktop.
  explicit SpeechFeature(std::unique_ptr<CSREngine> engine = nullptr);
  ~SpeechFeature();
  SpeechFeature(const SpeechFeature&) = delete;
  SpeechFeature& operator=(const SpeechFeature&) = delete;

  void Register(FrameController& frame);
  CSREngine& engine() { return *engine_; }

 private:
  std::unique_ptr<CSREngine> engine_;
};

}  // namespace zintra::voice
