#pragma once
// The handwriting pad's rules without its window: the pointer sampled every 10 ms between pen
// down and pen up, the stroke recognised at pen up, its code logged and the stroke handed on.
// The widget reports the pointer and draws the ink; tests drive this with a manual clock.
#include <functional>
#include <string>
#include <vector>

#include "exercises/stroke_recognition.h"
#include "exercises/stroke_shape.h"
#include "kernel/timer_set.h"

namespace zintra {

inline constexpr int kTimerPadSample = 100;
inline constexpr int kPadSampleMs = 10;

// A stroke as the exercise receives it: the shape table's name (empty when the table has none)
// and the ink in the character box, for the second judge.
struct WrittenStroke {
  std::string code;
  std::string name;
  ShapeLine ink;
};

struct HandwritingPadHooks {
  std::function<PadPoint()> pointer;  // where the pointer is now, in the pad
  std::function<void(const std::string&)> log;
  std::function<void(const WrittenStroke&)> written;
  std::function<void()> clearInk;
};

class HandwritingPad {
 public:
  HandwritingPad(TimerSet& timers, HandwritingPadHooks hooks) : timers_(timers), hooks_(std::move(hooks)) {}

  void PenDown();
  void PenUp();
  void OnTimer(int id);
  void SetPadSize(int width, int height) { width_ = width, height_ = height; }

  bool penDown() const { return penDown_; }
  const std::vector<PadPoint>& samples() const { return samples_; }

 private:
  TimerSet& timers_;
  HandwritingPadHooks hooks_;
  bool penDown_ = false;
  std::vector<PadPoint> samples_;
  int width_ = 400, height_ = 400;
};

}  // namespace zintra
