#pragma once
// The two calls that the dialogs make into a stroke-movie player, so the colouring routines
// drive the widget in the program and a bare state in tests alike.
#include <QString>

#include "render/stroke_movie_state.h"

namespace zintra::render {

class MovieControl {
 public:
  virtual ~MovieControl() = default;
  virtual void LoadMovie(int layer, const QString& path) = 0;
  // The result is the player's reply; callers never read it.
  virtual QString CallFunction(const QString& request) = 0;
  // A colour request already read: a reset sends hundreds at once, and the player need not read
  // each one's text. By default it goes as the request's text through `CallFunction`.
  virtual void SetColour(const ColourRequest& request);
};

}  // namespace zintra::render
