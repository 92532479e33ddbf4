#include "voice/speech.h"

#include <atomic>

#include "voice/sr_engine.h"

namespace zintra::voice {
namespace {
std::atomic<CSREngine*> g_engine{nullptr};
}

void SetSpeechEngine(CSREngine* engine) { g_engine = engine; }
CSREngine* SpeechEngine() { return g_engine; }

void SpeakText(const std::string& text) {
  if (CSREngine* e = g_engine) e->SpeakText(text);
}

void SpeakPrompt(const std::string& text) {
  if (CSREngine* e = g_engine) e->SpeakPrompt(text);
}

bool IsSpeaking() {
  CSREngine* e = g_engine;
  return e && e->IsSpeaking();
}

bool SpeechAvailable() {
  CSREngine* e = g_engine;
  return e && e->speechAvailable;
}

}  // namespace zintra::voice
