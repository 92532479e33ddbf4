#include "learning/stroke_demo.h"

#include "core/gbk_text.h"
#include "core/query_layer.h"

namespace zintra::learning {

StrokeDemo::StrokeDemo(render::MovieControl& control, TimerSet& timers, StrokeDemoServices services)
    : timers_(timers),
      services_(std::move(services)),
      colouring_(control, timers, render::kDemonstrationColouringTimers) {}

void StrokeDemo::ShowStrokeDemo(const std::string& text) {
  const std::string character = gbk::Trim(text);
  // One character of the double-byte code page: two bytes there, and not two ASCII letters.
  if (gbk::Width(character) != 2 || gbk::Characters(character).size() != 1) {
    if (services_.notice) services_.notice(kNoticeProblem, kNoDemoCharacter, 5);
    return;
  }
  if (services_.showWindow) services_.showWindow();
  character_ = character;
  if (services_.suppressNextNotice) services_.suppressNextNotice();

  strokeCount_ = services_.strokeCount ? services_.strokeCount(character_) : 0;
  if (services_.query) colouring_.LoadStrokeMovie(*services_.query, character_, services_.movieFile);
  colouring_.ResetStrokeColours(render::StrokePreset::Grey);
  colouring_.SetMovieColor(render::kGridId, 207, 207, 207, 255);

  strokeStep_ = 0;
  // A stroke still being drawn for the previous character would go on painting into this movie.
  timers_.Stop(render::kDemonstrationColouringTimers.animation);
  timers_.Stop(kTimerDemoStep);
  timers_.Start(kTimerDemoStep, kDemoStepMs);
  if (services_.focusActivePane) services_.focusActivePane();
}

void StrokeDemo::OnTimer(int id) {
  if (id == kTimerDemoStep) {
    OnStep();
    return;
  }
  const bool animating = timers_.IsRunning(render::kDemonstrationColouringTimers.animation);
  if (!colouring_.OnTimer(id)) return;
  // The tick after part 10 ends the stroke: keys go back to the exercise under the window.
  if (animating && !timers_.IsRunning(render::kDemonstrationColouringTimers.animation) && services_.focusActivePane)
    services_.focusActivePane();
}

void StrokeDemo::OnStep() {
  if (strokeStep_ > kDemoMaxStrokes || strokeStep_ > strokeCount_) {
    timers_.Stop(kTimerDemoStep);
    if (services_.hideWindow) services_.hideWindow();
    return;
  }
  // A stroke whose ticks came late (the window's thread was busy) would stay half drawn for
  // good once the next step cuts its animation short: it is completed at once instead.
  if (strokeStep_ > 1 && timers_.IsRunning(render::kDemonstrationColouringTimers.animation) &&
      colouring_.partCounter() < render::kPartsPerStroke)
    colouring_.PaintStroke(strokeStep_ - 1, kDemoStrokeColour, 255);
  // Step 0 names no stroke in the movie; it only holds the grey character for one interval.
  colouring_.AnimateStroke(strokeStep_, kDemoStrokeColour, render::kDemonstrationTickMs);
  ++strokeStep_;
}

void StrokeDemo::Stop() {
  timers_.Stop(kTimerDemoStep);
  timers_.Stop(render::kDemonstrationColouringTimers.animation);
}

bool StrokeDemo::running() const { return timers_.IsRunning(kTimerDemoStep); }

}  // namespace zintra::learning
