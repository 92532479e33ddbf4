#pragma once
// CLyricsWindow: a frameless, always-on-top, translucent strip along the bottom of the screen
// that shows one line of large outlined text: the notices and the desktop subtitles.
#include <QWidget>

#include "render/lyrics_painter.h"

namespace zintra {

// What the desktop subtitle asks of the window that shows it (the frame's overlay).
class SubtitleSurface {
 public:
  virtual ~SubtitleSurface() = default;
  virtual void SetSubtitleVisible(bool visible) = 0;
  // Font "楷体" at `fontSize`, regular; fill and highlight in the opaque colour, solid.
  virtual void ApplySubtitleLook(int colorRef, int fontSize) = 0;
};

class CLyricsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit CLyricsWindow(QWidget* parent = nullptr);

  void SetText(const QString& text, int highlightPercent);
  void SetFont(const QString& face, int pixelSize, bool bold);
  LyricsStyle& style() { return style_; }
  const QString& text() const { return text_; }
  int highlightPercent() const { return percent_; }
  // Draws again after the owner changed the style.
  void Redraw();
  // Along the bottom of the work area: 150 pixels high, as wide as the area.
  void PlaceAtBottom();
  // The current picture, as the window shows it.
  QImage Render() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void UpdateMask();
  LyricsStyle style_;
  QString text_;
  int percent_ = 0;
};

}  // namespace zintra
