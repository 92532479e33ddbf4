/*
 * Turns text into MP3 bytes in two steps. Synthesise runs espeak-ng in synchronous mode; its
 * callback appends each chunk of samples to the vector passed as user data. EncodeMp3 then feeds
 * those mono samples through a fresh LAME encoder. The synthesiser starts on first use, under the
 * same mutex that serialises every Synthesise call.
 */
#include "media/speech_encoder.h"

#include <espeak-ng/speak_lib.h>
#include <lame/lame.h>

#include <mutex>

#include "build_context.h"

namespace databuild::media {
namespace {

std::mutex& SynthLock() {
  static std::mutex lock;
  return lock;
}

// espeak hands over each chunk here. user_data is the vector given to espeak_Synth, so samples
// pile up in that Speech. Returning 0 lets synthesis go on.
int Callback(short* wav, int count, espeak_EVENT* events) {
  if (wav && count > 0 && events) {
    auto* out = static_cast<std::vector<short>*>(events->user_data);
    if (out) out->insert(out->end(), wav, wav + count);
  }
  return 0;
}

int StartSynthesiser() {
  // With synchronous output, all samples arrive through the callback before espeak_Synth returns.
  // The DONT_EXIT flag makes failure come back as a value. The positive result is the sample rate.
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) throw BuildError{"the espeak-ng synthesiser cannot start (package espeak-ng-data)"};
  espeak_SetSynthCallback(Callback);
  if (espeak_SetVoiceByName(kSoundVoice) != EE_OK)
    throw BuildError{std::string("the espeak-ng voice ") + kSoundVoice + " is not installed (package espeak-ng-data)"};
  espeak_SetParameter(espeakRATE, 140, 0);  // slower than the default: the listeners are learning
  return rate;
}

}  // namespace

Speech Synthesise(const std::string& text) {
  std::lock_guard<std::mutex> guard(SynthLock());
  // Initialised once, while the lock is held. If StartSynthesiser throws, the static stays
  // uninitialised and the next call tries again.
  static const int rate = StartSynthesiser();
  Speech speech;
  speech.sampleRate = rate;
  // The size passed includes the terminating NUL of the text.
  if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &speech.samples) != EE_OK)
    throw BuildError{"espeak-ng failed to speak \"" + text + "\""};
  return speech;
}

std::string EncodeMp3(const std::vector<short>& samples, int sampleRate) {
  lame_t lame = lame_init();
  if (!lame) throw BuildError{"cannot start the MP3 encoder"};
  lame_set_in_samplerate(lame, sampleRate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 32);
  lame_set_quality(lame, 5);
  lame_set_bWriteVbrTag(lame, 0);
  lame_set_write_id3tag_automatic(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    throw BuildError{"cannot set up the MP3 encoder"};
  }
  // The output bound is 1.25 bytes per sample plus 7200; e.g. 16000 samples get 27200 bytes.
  std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200);
  // The input is mono, so the same samples are passed as left and right channel.
  int n = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()), buffer.data(),
                             static_cast<int>(buffer.size()));
  std::string mp3;
  if (n >= 0) {
    mp3.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n));
    // Flush writes the encoder's remaining frames into the same buffer, after the first output has
    // been copied out.
    n = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (n >= 0) mp3.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n));
  }
  // The encoder is closed on every path before a failure is thrown.
  lame_close(lame);
  if (n < 0) throw BuildError{"the MP3 encoder failed"};
  return mp3;
}

}  // namespace databuild::media
