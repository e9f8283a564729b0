#include "simulation/window/caja_view.h"

#include "simulation/engine/raster_canvas.h"
#include "simulation/engine/simulation.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace trevalo {
namespace {
constexpr int kFaceBase = kCircleCount;
// A frame at 60 Hz: the model ticks up to every millisecond, the screen shows far fewer.
constexpr int kFrameMs = 16;

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }
} // namespace

CajaView::CajaView(Simulation& sim, RasterCanvas& canvas, double twipsPerPixel, QWidget* parent)
    : QWidget(parent), sim_(sim), canvas_(canvas), twipsPerPixel_(twipsPerPixel),
      order_(kCircleCount + 2) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
  pendingPaint_.setSingleShot(true);
  pendingPaint_.setTimerType(Qt::PreciseTimer);
  connect(&pendingPaint_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void CajaView::RequestPaint() {
  if (!sincePaint_.isValid() || sincePaint_.elapsed() >= kFrameMs) {
    update();
  } else if (!pendingPaint_.isActive()) {
    pendingPaint_.start(int(kFrameMs - sincePaint_.elapsed()));
  }
}

const QPixmap& CajaView::Sprite(const Shape& circle, double sizePixels) {
  // Circles come in few sizes and colours: each is drawn once, then copied.
  const auto quarter = std::uint64_t(std::lround(sizePixels * 4));
  const auto rgb = [](Rgb c) { return (std::uint64_t(c.r) << 16) | (c.g << 8) | c.b; };
  const std::uint64_t key =
      (quarter << 48) | (rgb(circle.FillColour) << 24) | rgb(circle.BorderColour);
  auto found = sprites_.find(key);
  if (found != sprites_.end()) return found->second;

  const double ratio = devicePixelRatioF();
  const double size = quarter / 4.0;
  const int side = int(std::ceil(size * ratio));
  QPixmap sprite(std::max(side, 1), std::max(side, 1));
  sprite.setDevicePixelRatio(ratio);
  sprite.fill(Qt::transparent);
  QPainter painter(&sprite);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(ToQColor(circle.BorderColour), 1.0));
  painter.setBrush(ToQColor(circle.FillColour));
  painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
  return sprites_.emplace(key, std::move(sprite)).first->second;
}

void CajaView::paintEvent(QPaintEvent*) {
  sincePaint_.start();
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(sim_.Caja.BackColour));

  if (canvas_.WidthPixels() > 0 && canvas_.HeightPixels() > 0) {
    // The raster changes only when the vessel is rebuilt: convert it once for the screen.
    if (rasterGeneration_ != canvas_.Generation() || raster_.isNull()) {
      QImage image(reinterpret_cast<const uchar*>(canvas_.Pixels()), canvas_.WidthPixels(),
                   canvas_.HeightPixels(), canvas_.WidthPixels() * 4, QImage::Format_RGB32);
      raster_ = QPixmap::fromImage(image);
      raster_.setDevicePixelRatio(canvas_.PixelsPerTwip() * twipsPerPixel_);
      rasterGeneration_ = canvas_.Generation();
    }
    painter.drawPixmap(QPointF(0, 0), raster_);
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
    if (k < kFaceBase) {
      painter.drawPixmap(QPointF(std::round(shape.Left * s), std::round(shape.Top * s)),
                         Sprite(shape, shape.Width * s));
    } else {
      // The face outlines: a transparent rectangle with a one-pixel border.
      const QRectF box(shape.Left * s, shape.Top * s, shape.Width * s, shape.Height * s);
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
