#include "simulation/window/caja_view.h"

#include "simulation/engine/raster_canvas.h"
#include "simulation/engine/simulation.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace trevalo {
namespace {
constexpr int kFaceBase = kCircleCount;

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }
} // namespace

CajaView::CajaView(Simulation& sim, RasterCanvas& canvas, double twipsPerPixel, QWidget* parent)
    : QWidget(parent), sim_(sim), canvas_(canvas), twipsPerPixel_(twipsPerPixel),
      order_(kCircleCount + 2) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
}

void CajaView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(sim_.Caja.BackColour));

  if (canvas_.WidthPixels() > 0 && canvas_.HeightPixels() > 0) {
    // A view of the raster's pixels, no copy.
    QImage raster(reinterpret_cast<const uchar*>(canvas_.Pixels()), canvas_.WidthPixels(),
                  canvas_.HeightPixels(), canvas_.WidthPixels() * 4, QImage::Format_RGB32);
    raster.setDevicePixelRatio(canvas_.PixelsPerTwip() * twipsPerPixel_);
    painter.drawImage(QPointF(0, 0), raster);
  }

  auto shapeAt = [this](int k) -> const Shape& {
    return k < kFaceBase ? static_cast<const Shape&>(sim_.Cercle[k]) : sim_.shpCara[k - kFaceBase];
  };
  std::iota(order_.begin(), order_.end(), 0);
  std::stable_sort(order_.begin(), order_.end(),
                   [&](int a, int b) { return shapeAt(a).Z < shapeAt(b).Z; });

  const double s = 1.0 / twipsPerPixel_;
  for (int k : order_) {
    const Shape& shape = shapeAt(k);
    if (!shape.Visible) continue;
    const QRectF box(shape.Left * s, shape.Top * s, shape.Width * s, shape.Height * s);
    if (k < kFaceBase) {
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setPen(QPen(ToQColor(shape.BorderColour), 1.0));
      painter.setBrush(ToQColor(shape.FillColour));
      painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
      // The face outlines: a transparent rectangle with a one-pixel border.
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setPen(QPen(ToQColor(shape.BorderColour), 0));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
  }
}

void CajaView::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  sim_.Caja_MouseDown(float(p.x() * twipsPerPixel_), float(p.y() * twipsPerPixel_));
  emit pressed();
}

} // namespace trevalo
