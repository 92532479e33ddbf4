/*
 * Wraps espeak-ng as a process-wide singleton that synthesizes text synchronously and hands the
 * samples to a caller's chunk callback. Each public method locks mu_ and calls InitLocked, which
 * initializes the library at most once. A failed start is never retried, so later calls report
 * unavailable. Synthesize passes a stack SynthContext as the request's user data, and OnSynth
 * finds it again in the event list. A false return from the chunk stops the rest of the synthesis.
 */
#include "voice/espeak_synth.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>

namespace zintra::voice {
namespace {

struct SynthContext {
  const SampleChunk* chunk = nullptr;
  bool stopped = false;
};

// espeak-ng passes the user data of the request in every event of the list.
int OnSynth(short* wav, int count, espeak_EVENT* events) {
  // Without events or a context there is nowhere to send samples, so synthesis is simply let
  // continue.
  auto* ctx = events ? static_cast<SynthContext*>(events->user_data) : nullptr;
  if (!ctx) return 0;
  // Once the chunk has refused samples, every later callback returns 1, which asks espeak-ng to
  // abort.
  if (ctx->stopped) return 1;
  if (wav && count > 0 && !(*ctx->chunk)(reinterpret_cast<const std::int16_t*>(wav), static_cast<std::size_t>(count))) {
    ctx->stopped = true;
    return 1;
  }
  return 0;
}

}  // namespace

EspeakSynth& EspeakSynth::Instance() {
  static EspeakSynth synth;
  return synth;
}

bool EspeakSynth::InitLocked() {
  // tried_ makes the start one-shot; sampleRate_ stays 0 when it fails, which is what Available
  // reports.
  if (!tried_) {
    tried_ = true;
    // Without DONT_EXIT the library ends the whole process when its data is missing.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate > 0) {
      sampleRate_ = rate;
      espeak_SetSynthCallback(OnSynth);
    }
  }
  return sampleRate_ > 0;
}

bool EspeakSynth::Available() {
  std::lock_guard lock(mu_);
  return InitLocked();
}

int EspeakSynth::SampleRate() {
  std::lock_guard lock(mu_);
  InitLocked();
  return sampleRate_;
}

std::vector<EspeakVoice> EspeakSynth::Voices() {
  std::lock_guard lock(mu_);
  std::vector<EspeakVoice> out;
  if (!InitLocked()) return out;
  const espeak_VOICE** list = espeak_ListVoices(nullptr);
  for (int i = 0; list && list[i]; ++i) {
    EspeakVoice v;
    v.identifier = list[i]->identifier ? list[i]->identifier : "";
    v.name = list[i]->name ? list[i]->name : "";
    // The language list starts with a priority byte, then a NUL-terminated name.
    if (list[i]->languages && list[i]->languages[0]) v.language = list[i]->languages + 1;
    out.push_back(std::move(v));
  }
  return out;
}

bool EspeakSynth::Synthesize(const std::string& text, const SynthSettings& settings, const SampleChunk& chunk) {
  std::lock_guard lock(mu_);
  if (!InitLocked()) return false;
  // An empty voice keeps the current one, and a failed switch returns false without touching
  // currentVoice_.
  if (!settings.voice.empty() && settings.voice != currentVoice_) {
    if (espeak_SetVoiceByName(settings.voice.c_str()) != EE_OK) return false;
    currentVoice_ = settings.voice;
  }
  // The rate is clamped to the library's range and the volume floored at 0.
  espeak_SetParameter(espeakRATE, std::clamp(settings.wordsPerMinute, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
  espeak_SetParameter(espeakVOLUME, std::max(settings.volume, 0), 0);
  SynthContext ctx;
  ctx.chunk = &chunk;
  // The size counts the terminating NUL. In synchronous mode the callbacks finish before this
  // returns, so ctx on the stack outlives them.
  const espeak_ERROR err = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                        espeakCHARS_UTF8, nullptr, &ctx);
  return err == EE_OK;
}

}  // namespace zintra::voice
