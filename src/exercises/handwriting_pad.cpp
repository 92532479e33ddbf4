#include "exercises/handwriting_pad.h"

namespace zintra {

void HandwritingPad::PenDown() {
  penDown_ = true;
  samples_.clear();
  timers_.Stop(kTimerPadSample);
  timers_.Start(kTimerPadSample, kPadSampleMs);
}

void HandwritingPad::OnTimer(int id) {
  if (id != kTimerPadSample) return;
  // The tick that finds the pen up still samples, then the timer stops.
  if (!penDown_) timers_.Stop(kTimerPadSample);
  if (static_cast<int>(samples_.size()) < kMaxPadSamples && hooks_.pointer) samples_.push_back(hooks_.pointer());
}

void HandwritingPad::PenUp() {
  if (!penDown_) return;
  penDown_ = false;
  const StrokeRecognition r = RecogniseStroke(samples_);
  if (hooks_.log) hooks_.log(r.code);
  if (hooks_.written) hooks_.written({r.code, r.name, ToCharacterBox(samples_, width_, height_)});
  if (hooks_.clearInk) hooks_.clearInk();
}

}  // namespace zintra
