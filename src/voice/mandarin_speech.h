#pragma once
// Speech made by espeak-ng's Mandarin voice, as the recogniser hears it: what the recognition is
// tested and measured with, in place of a learner at the microphone.
#include <cstdint>
#include <string>
#include <vector>

#include "voice/speech_recognizer.h"

namespace zintra::voice {

// The identifier of espeak-ng's Mandarin voice; empty when espeak-ng or the voice is missing.
std::string MandarinVoiceId();

// `text` said by that voice, resampled to `rate`; empty when there is no such voice.
std::vector<std::int16_t> MandarinSpeech(const std::string& text, int wordsPerMinute = 175,
                                         int rate = kRecognizerSampleRate);

}  // namespace zintra::voice
