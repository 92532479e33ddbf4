#pragma once
// The stroke-movie player of the exercise, demonstration and word management dialogs: shows a
// stroke movie scaled to the widget and colours its elements on the dialogs' script requests.
#include <QWidget>

#include "render/movie_control.h"
#include "render/stroke_movie_state.h"

namespace zintra::render {

class CShockwaveflash1 : public QWidget, public MovieControl {
 public:
  explicit CShockwaveflash1(QWidget* parent = nullptr);

  void LoadMovie(int layer, const QString& path) override;
  // "<undefined/>" when the request was carried out, an empty text otherwise; nobody reads it.
  QString CallFunction(const QString& request) override;
  void SetColour(const ColourRequest& request) override;

  const StrokeMovieState& state() const { return state_; }
  QSize sizeHint() const override { return {240, 240}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  StrokeMovieState state_;
};

}  // namespace zintra::render
