#pragma once
// The stroke-order demonstration without its window: loads a character's stroke movie, shows it
// grey, then paints one stroke every 600 ms, each part by part on a 50 ms tick, and hides the
// window after the last stroke. The dialog forwards its timers here and does what the rules ask
// of it through the services.
#include <functional>
#include <string>

#include "core/notices.h"
#include "kernel/timer_set.h"
#include "render/movie_control.h"
#include "render/stroke_colouring.h"
#include "render/stroke_movie.h"

namespace zintra {
class QueryLayer;
}

namespace zintra::learning {

inline constexpr int kTimerDemoStep = 510;
inline constexpr int kDemoStepMs = 600;
// Characters with more strokes show their first 25 only.
inline constexpr int kDemoMaxStrokes = 25;
inline const QColor kDemoStrokeColour(0, 139, 139);
inline constexpr const char* kNoDemoCharacter = "没有指定需要演示笔画的汉字。";

struct StrokeDemoServices {
  NoticeSink notice;
  std::function<void()> suppressNextNotice;
  std::function<void()> focusActivePane;
  std::function<int(const std::string&)> strokeCount;
  // Where the character's movie comes from and the file it is extracted to.
  QueryLayer* query = nullptr;
  std::string movieFile;
  std::function<void()> showWindow;
  std::function<void()> hideWindow;
};

class StrokeDemo {
 public:
  StrokeDemo(render::MovieControl& control, TimerSet& timers, StrokeDemoServices services);

  // Starts (or restarts from the first step) the demonstration of `character`; a text that is
  // not one double-byte character gets a notice and changes nothing.
  void ShowStrokeDemo(const std::string& character);
  // The window's timer handler.
  void OnTimer(int id);
  // The window was closed before the end: nothing more is painted until the next start.
  void Stop();

  const std::string& character() const { return character_; }
  int strokeCount() const { return strokeCount_; }
  int strokeStep() const { return strokeStep_; }
  bool running() const;

 private:
  void OnStep();

  TimerSet& timers_;
  StrokeDemoServices services_;
  render::StrokeColouring colouring_;
  std::string character_;
  int strokeCount_ = 0;
  int strokeStep_ = 0;
};

}  // namespace zintra::learning
