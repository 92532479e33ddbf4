#include "render/shockwave_flash.h"

#include <QPainter>

namespace zintra::render {

CShockwaveflash1::CShockwaveflash1(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CShockwaveflash1::LoadMovie(int layer, const QString& path) {
  state_.LoadMovie(layer, path);
  update();
}

QString CShockwaveflash1::CallFunction(const QString& request) {
  if (!state_.CallFunction(request)) return {};
  update();
  return QStringLiteral("<undefined/>");
}

void CShockwaveflash1::SetColour(const ColourRequest& request) {
  if (state_.SetColour(request)) update();
}

void CShockwaveflash1::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  state_.Paint(painter, QRectF(rect()));
}

}  // namespace zintra::render
