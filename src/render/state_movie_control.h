#pragma once
// For tests and benchmarks: a stroke-movie player that is only its state, with the paths it was
// asked to load.
#include <QColor>
#include <QString>

#include <string>
#include <vector>

#include "render/movie_control.h"
#include "render/stroke_movie.h"
#include "render/stroke_movie_state.h"

namespace zintra::render::testing {

class StateControl : public MovieControl {
 public:
  void LoadMovie(int layer, const QString& path) override {
    loads.push_back(path.toStdString());
    state.LoadMovie(layer, path);
  }
  QString CallFunction(const QString& request) override {
    state.CallFunction(request);
    return {};
  }
  // The movie colour of a part; invalid when the movie has no such part.
  QColor Colour(int stroke, int part = 0) const {
    const auto* e = state.Find(PartElementId(stroke, part));
    return e ? e->movieColour : QColor();
  }

  std::vector<std::string> loads;
  StrokeMovieState state;
};

}  // namespace zintra::render::testing
