#include "render/lyrics_window.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "render/x11_desktop.h"

namespace zintra {

CLyricsWindow::CLyricsWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("桌面字幕"));
  setCursor(Qt::ArrowCursor);
  style_.font = LyricsFont(QStringLiteral("汉语拼音"), 50, true);
  PlaceAtBottom();
}

void CLyricsWindow::PlaceAtBottom() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
  setGeometry(area.left(), area.bottom() + 1 - 150, area.width(), 150);
}

void CLyricsWindow::SetText(const QString& text, int highlightPercent) {
  text_ = text;
  percent_ = ClampPercent(highlightPercent);
  Redraw();
}

void CLyricsWindow::SetFont(const QString& face, int pixelSize, bool bold) {
  style_.font = LyricsFont(face, pixelSize, bold);
}

QImage CLyricsWindow::Render() const {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  PaintLyrics(p, size(), style_, text_, percent_);
  return image;
}

void CLyricsWindow::Redraw() {
  UpdateMask();
  update();
}

void CLyricsWindow::UpdateMask() {
  // Without a compositing manager the transparent pixels would come out black: cut the window
  // to the drawn text instead.
  if (CompositingActive()) {
    clearMask();
    return;
  }
  const QImage image = Render();
  QRegion region(QBitmap::fromImage(image.createAlphaMask()));
  if (region.isEmpty()) region = QRegion(-1, -1, 1, 1);  // nothing to show, nothing to hide behind
  setMask(region);
}

void CLyricsWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintLyrics(p, size(), style_, text_, percent_);
}

void CLyricsWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
}

void CLyricsWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  UpdateMask();
}

}  // namespace zintra
