#include "voice/sr_engine.h"

#include <algorithm>
#include <cmath>

#include "core/gbk_text.h"
#include "voice/pulse_audio_sink.h"
#include "voice/voice_selection.h"

namespace zintra::voice {

int WordsPerMinuteForRate(int rate) {
  const double wpm = 175.0 * std::pow(3.0, std::clamp(rate, -10, 10) / 10.0);
  return std::clamp(static_cast<int>(std::lround(wpm)), 80, 450);
}

CSREngine::CSREngine(std::unique_ptr<AudioSink> sink) : sink_(std::move(sink)) {
  if (!sink_) sink_ = std::make_unique<PulseAudioSink>();
}

CSREngine::~CSREngine() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
    pending_.reset();
  }
  requested_.fetch_add(1);  // cuts off the utterance under way
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool CSREngine::CreateVoice() {
  if (voiceCreated_) return true;
  if (!EspeakSynth::Instance().Available()) return false;
  volume_ = 100;
  rate_ = 0;
  voiceCreated_ = true;
  worker_ = std::thread([this] { Run(); });
  speechAvailable = true;
  return true;
}

std::vector<std::string> CSREngine::VoiceIds() const {
  std::vector<std::string> ids;
  for (auto& v : EspeakSynth::Instance().Voices()) ids.push_back(v.identifier);
  return ids;
}

bool CSREngine::SelectChineseVoice(const NoticeSink& notices) {
  if (!voiceCreated_) return false;
  return SelectChineseVoiceFrom(VoiceIds(), notices);
}

bool CSREngine::SelectChineseVoiceFrom(const std::vector<std::string>& ids, const NoticeSink& notices) {
  if (!voiceCreated_) return false;
  const int index = ChooseChineseVoice(ids);
  if (chosenIndex_ == -1 || chosenIndex_ >= static_cast<int>(ids.size())) chosenIndex_ = index;
  if (chosenIndex_ == -1) {
    if (notices) notices(kNoticeProblem, "您的机器没有安装中文语音包!", 5);
    speechAvailable = false;
    return false;
  }
  std::lock_guard lock(mu_);
  voice_ = ids[static_cast<std::size_t>(chosenIndex_)];
  return true;
}

std::string CSREngine::voiceId() const {
  std::lock_guard lock(mu_);
  return voice_;
}

void CSREngine::SpeakText(const std::string& text) {
  if (!voiceCreated_) return;
  std::string trimmed = gbk::Trim(text);
  if (gbk::Width(trimmed) < 2) return;
  {
    std::lock_guard lock(mu_);
    speakBuffer_ = trimmed;
    pending_ = Request{std::move(trimmed), requested_.fetch_add(1) + 1};
  }
  wake_.notify_all();
}

void CSREngine::SpeakPrompt(const std::string& text) {
  if (voicePromptsOff) return;
  SpeakText(gbk::ReplaceAll(text, "撇", "丿"));
}

int CSREngine::RunningState() const {
  std::lock_guard lock(mu_);
  return completed_ < requested_.load() && !stopping_ ? kVoiceSpeaking : kVoiceDone;
}

bool CSREngine::WaitUntilDone(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mu_);
  return done_.wait_for(lock, timeout, [&] { return stopping_ || completed_ >= requested_.load(); });
}

std::string CSREngine::speakBuffer() const {
  std::lock_guard lock(mu_);
  return speakBuffer_;
}

void CSREngine::SetVolume(int volume) { volume_ = std::clamp(volume, 0, 100); }

void CSREngine::SetRate(int rate) { rate_ = std::clamp(rate, -10, 10); }

SynthSettings CSREngine::Settings() const {
  SynthSettings s;
  {
    std::lock_guard lock(mu_);
    s.voice = voice_;
  }
  s.wordsPerMinute = WordsPerMinuteForRate(rate_);
  s.volume = volume_;
  return s;
}

std::vector<std::int16_t> CSREngine::SynthesizeToBuffer(const std::string& text) const {
  std::vector<std::int16_t> out;
  if (!voiceCreated_) return out;
  EspeakSynth::Instance().Synthesize(text, Settings(), [&](const std::int16_t* s, std::size_t n) {
    out.insert(out.end(), s, s + n);
    return true;
  });
  return out;
}

int CSREngine::sampleRate() const { return EspeakSynth::Instance().SampleRate(); }

void CSREngine::Run() {
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mu_);
      wake_.wait(lock, [&] { return stopping_ || pending_.has_value(); });
      if (stopping_) break;
      request = std::move(*pending_);
      pending_.reset();
    }
    Speak(request);
    {
      std::lock_guard lock(mu_);
      completed_ = std::max(completed_, request.generation);
    }
    done_.notify_all();
  }
  done_.notify_all();
}

void CSREngine::Speak(const Request& request) {
  // The whole utterance is synthesised first (espeak-ng runs some hundred times faster than
  // speech), so the synthesiser is never held while the sound plays: other callers of
  // espeak-ng, such as SynthesizeToBuffer or the voice list, never wait for speech to end.
  std::vector<std::int16_t> samples;
  EspeakSynth::Instance().Synthesize(request.text, Settings(), [&](const std::int16_t* s, std::size_t n) {
    if (IsCutOff(request.generation)) return false;
    samples.insert(samples.end(), s, s + n);
    return true;
  });
  const int rate = sampleRate();
  if (samples.empty() || IsCutOff(request.generation)) return;
  if (!sink_->Begin(rate)) {
    if (onNoSoundOutput) onNoSoundOutput();
    return;
  }
  // Handed over in 100 ms pieces: a new request takes effect at the next piece.
  const std::size_t piece = static_cast<std::size_t>(std::max(rate / 10, 1));
  for (std::size_t at = 0; at < samples.size(); at += piece) {
    if (IsCutOff(request.generation)) {
      sink_->Discard();
      return;
    }
    sink_->Write(samples.data() + at, std::min(piece, samples.size() - at));
  }
  if (IsCutOff(request.generation))
    sink_->Discard();
  else
    sink_->Finish();
}

}  // namespace zintra::voice
