#pragma once
// What a stroke-movie player shows: the loaded movie's elements, each with its movie colour
// (the fill) and its gap colour (a thin outline over the part's edge that closes the hairline
// seams between neighbouring parts). The widget only paints this state, so tests check the
// colours and the rendering without a screen.
#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/stroke_movie.h"

namespace zintra::render {

struct ShownElement {
  std::string id;
  QPainterPath path;
  QColor movieColour;
  QColor gapColour;
};

// One colour request of the movie's script interface, as read from its XML text.
struct ColourRequest {
  enum class Kind { Movie, Gap };
  Kind kind;
  std::string element;
  QColor colour;  // with alpha
};

// Reads "<invoke name=\"SetMovieColor\"|\"SetGapColor\" ...><arguments><string>element</string>
// <string>r</string><string>g</string><string>b</string><string>a</string></arguments></invoke>".
// nullopt for malformed XML, another function, a wrong argument count or a number outside 0..255.
std::optional<ColourRequest> ParseColourRequest(const QString& request);

class StrokeMovieState {
 public:
  // Replaces what is shown with the movie in `path`, unless `path` is the one already loaded:
  // as with the player this replaces, loading the same path again keeps the movie and its
  // colours, and loading another movie (the blank one) in between forces a fresh read. A
  // missing or unreadable file shows nothing.
  void LoadMovie(int layer, const QString& path);
  // Applies a colour request; false when it was not understood or names no element shown.
  bool CallFunction(const QString& request);
  bool SetColour(const ColourRequest& request);

  // Draws the movie into the largest centred square of `target`, anti-aliased.
  void Paint(QPainter& painter, const QRectF& target) const;

  const std::vector<ShownElement>& elements() const { return elements_; }
  const ShownElement* Find(std::string_view id) const;
  const QString& loadedPath() const { return loadedPath_; }
  bool empty() const { return elements_.empty(); }

 private:
  std::vector<ShownElement> elements_;
  // Element id to its place in `elements_`: a reset colours every part by id.
  std::unordered_map<std::string, std::size_t> index_;
  // Each element's gap outline, made on its first paint with a visible gap.
  mutable std::vector<QPainterPath> outlines_;
  QString loadedPath_;
  bool loadedAny_ = false;
};

}  // namespace zintra::render
