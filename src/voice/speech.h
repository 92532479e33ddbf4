#pragma once
// The program's one voice, reachable from every feature without passing the engine around.
// The main frame hands its engine over at start-up (SetSpeechEngine); until then, and in
// programs without speech, the calls below do nothing and report the voice as done.
//
//   zintra::voice::SpeakPrompt("撇");   // a spoken hint, silent while prompts are off
//   zintra::voice::SpeakText(sentence); // content; cuts off what is being spoken
#include <string>

namespace zintra::voice {

class CSREngine;

// The engine that the calls below use; nullptr detaches it (before the engine goes away).
void SetSpeechEngine(CSREngine* engine);
CSREngine* SpeechEngine();

void SpeakText(const std::string& text);
void SpeakPrompt(const std::string& text);
// True while the voice is speaking (the status poll of callers that wait for the end).
bool IsSpeaking();
// Whether speech started and a Chinese voice was found: ribbon items that need speech follow it.
bool SpeechAvailable();

}  // namespace zintra::voice
